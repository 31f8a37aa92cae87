#pragma once

// The "特殊文字変換" dialog: which entities to convert and in which direction. Its states are kept
// in data/entitychanger.ini between uses; the conversion itself is the caller's.
#include <QDialog>

#include <memory>

namespace Ui {
class TEntityChanger;
}

namespace quillon {

class TEntityChanger : public QDialog {
    Q_OBJECT
public:
    // Reads the kept states from dataFolder.
    explicit TEntityChanger(QString dataFolder, QWidget *parent = nullptr);
    ~TEntityChanger() override;

    // Modal, with work from outside held back until it closes.
    int exec() override;

    // The checked boxes as EntityFlag bits.
    unsigned flags() const;
    // "逆変換": characters to entities.
    bool reverse() const;
    // Writes the states; false with the reason in *error.
    bool saveStates(QString *error = nullptr) const;

private:
    void loadStates();
    // The arrows point from what is replaced to what replaces it.
    void showArrows();

    std::unique_ptr<::Ui::TEntityChanger> m_ui;
    QString m_dataFolder;
};

} // namespace quillon
