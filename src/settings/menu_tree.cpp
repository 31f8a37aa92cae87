/*
 * Builds the editor's default pop-up menu as a tree of command names. node makes a leaf, submenu
 * makes a captioned node whose children are all leaves, and "-" entries are separators.
 */
#include "settings/menu_tree.h"

namespace quillon {

namespace {

MenuTreeNode node(const char *text)
{
    return {QString::fromUtf8(text), {}};
}

MenuTreeNode submenu(const char *caption, std::initializer_list<const char *> names)
{
    MenuTreeNode menu{QString::fromUtf8(caption), {}};
    for (const char *name : names)
        menu.children.append(node(name));
    return menu;
}

} // namespace

QList<MenuTreeNode> defaultPopupTree()
{
    QList<MenuTreeNode> tree;
    // The top level is seven leaves, two submenus, a separator, two more submenus, another
    // separator and the context-menu command: fourteen nodes, in menu order.
    for (const char *name : {"actUndo", "actRedo", "-", "actCut", "actCopy", "actPaste", "-"})
        tree.append(node(name));
    tree.append(submenu("ﾃﾞｰﾀ添付", {"actGetDay", "actInsertDate", "actGetRelativePath", "actGetAbsPath", "actGetFont"}));
    tree.append(submenu("文字列変換", {"actLCToUC", "actUCToLC", "actHanToZen", "actZenToHan", "actZenHiraToZenKana",
                                       "actZenKanaToZenHira", "-", "actChangeGreece", "-", "actTabToSpace", "actSpaceToTab"}));
    tree.append(node("-"));
    tree.append(submenu("ﾀｸﾞの処理", {"actReTag", "actReTagEdit", "-", "actBackTag", "actNextTag", "-", "actCheckTagRange"}));
    tree.append(submenu("ﾄﾞｷｭﾒﾝﾄ整形", {"actLowerCaseTag", "actUpperCaseTag", "-", "actEraserTag", "actDeleteCursorTag",
                                       "actDeleteCursorTagSet", "-", "actCRLFToBreak", "-", "actDeleteComment"}));
    tree.append(node("-"));
    tree.append(node("actContextMenu"));
    return tree;
}

} // namespace quillon
