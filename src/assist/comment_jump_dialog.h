#pragma once

// TCommentJump: the comments of the document with their positions; OK or a double click gives
// the chosen comment's byte offset.
#include "tag_commands.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class TCommentJump;
}

namespace quillon {

inline constexpr const char *kNoComments = "ｺﾒﾝﾄがひとつも見つかりませんでした。";

class TCommentJump : public QDialog {
    Q_OBJECT
public:
    TCommentJump(std::vector<CommentEntry> comments, QWidget *parent = nullptr);
    ~TCommentJump() override;

    // Modal, with work from outside held back until it closes.
    int exec() override;
    // The byte offset of the entry chosen, once accepted.
    std::optional<qsizetype> chosenOffset() const;

private:
    std::unique_ptr<Ui::TCommentJump> m_ui;
    std::vector<CommentEntry> m_comments;
};

} // namespace quillon
