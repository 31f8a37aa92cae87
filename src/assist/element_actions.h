#pragma once

// The simple element actions (actB, actH1, actp_align_center, actADDRESS, ...): one handler keyed
// by the action's name.
#include "active_grammar.h"
#include "tag_edit.h"

#include <span>

namespace quillon {

class DtdSettings;

struct ElementActionContext {
    const ActiveGrammar &grammar;
    const DtdSettings &dtd;
    QByteArrayView indentElements;   // "|" + names + "|" (elmindent.dat)
    bool elementLower = false;       // chkELMLC
    QString addressText;             // memCopyRight
};

// The 42 action names, in menu order.
std::span<const char *const> elementActionNames();

// What the action inserts at the view's selection; empty for an unknown name.
TagCommandResult elementAction(QByteArrayView actionName, const EditView &view, const ElementActionContext &context);

} // namespace quillon
