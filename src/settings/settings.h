#pragma once

// The main window's settings: read from setting.ini by SetValue, read by the rest of the program.
#include "settings/color.h"

#include <QString>

#include <optional>

namespace quillon {

// The single-site FTP keys of older versions, kept only so the FTP site list can migrate them.
// Nothing writes them back.
struct LegacyFtpSite {
    QString host, port, userId, password, timeOut, proxy, proxyPort;
    QString baseHost, baseLocal, baseUrl, cgiBaseHost, cgiBaseUrl, attributeChangeCommand;
    bool pasv = false, dialUp = true, useProxy = false, autoSave = false, upload = true, careAfter = true,
         browserCheck = false, cgi = false;
    friend bool operator==(const LegacyFtpSite &, const LegacyFtpSite &) = default;
};

// Field names are the setting.ini sections they come from, so other code can be searched for them.
struct Settings {
    // Editor behaviour and general options.
    int updUndoMax = 0;
    int updWrapByte = 0;
    int txtLimitFileSize = 0;
    bool chkAutoIndentCalc = false;
    int txtWheelValue = 0;
    bool chkMenuFont_Zenkaku = false;
    bool chkAutoSaveFunc = false;
    int updAutoSave = 0;
    bool chkCodeSound = false;
    bool chkAutoSaveSound = false;
    bool chkRestore = false;
    bool chkMemoryCursorPos = false;
    bool chkDragCopy = false;
    bool chkChildMax = false;
    bool chkReadStream = false;
    bool chkDblClickClose = false;
    bool chkLastFileDir = false;
    // An unmodified document whose file another program changed is read again without a question.
    bool chkAutoReload = true;
    bool chkMultiBytes = false;
    bool chkViewBytes = false;
    bool chkMenuIcon = false;
    bool chkEditorSplitVertical = false;
    bool chkFileTabLock = false;

    // Marks and templates.
    bool chkTabMark = false;
    Color btnTabMark;
    bool chkZenSpaceMark = false;
    Color btnSpaceMark;
    bool btnURLCheck = false;  // caption "ON"
    bool btnMailCheck = false;
    bool chkAutoTemplate = false;
    std::optional<QString> memDefHTML; // nullopt: not set, the new document is generated
    QString cmbNewFileType;
    QString memCopyRight;
    QString txtMail;

    // HTML.
    QString txtIMGFormat;
    bool chkabspath = false;
    QString txtRubyFormat;
    bool chkELMLC = false;
    bool chkAttrLC = false;
    bool chkColorCodeLC = false;
    bool chkOverwrap = false;
    bool chkAddLink = false;
    bool chkColorClassify = false;
    bool chkColorClassifyCSS = false;
    bool chkColorXML = false;
    Color Shape21;
    bool chkViewImage = false;
    bool chkPreSave = false;
    bool chkHTMLBarTop = false;
    bool chkPerl = false;
    bool chkAlwayColorReget = false;
    bool chkParseClass = false;
    bool chkParseStyle = false;
    bool chkHTMLColor = false;
    bool chkTreeExpand = false;
    bool chkSusieInstallCheck = false;
    bool chkCSSColorRGB = false;
    bool chkRGBColorPercent = false;

    // Checkers, Perl and PHP.
    QString txtHTMLlint;        // a folder, ending with "/", or empty
    bool htmllintExists = false; // "htmllint" is in that folder
    QString txtCSSValidator;
    QString txtActivePerl;
    QString txtPHP;
    bool chkPerlScalar = false;
    bool chkPerlArray = false;
    bool chkPerlHash = false;
    bool chkPerlSub = false;
    bool chkPHPScalar = false;
    bool chkUseRegExp = false;
    int updPerlWait = 0;        // the Perl completion timer's interval, ms
    int rdoPerlDQinDQ = 1;      // 0 single quotes, 1 backslash-escaped, 2 as is
    QString txtDocumentRoot;
    QString txtAccessMethod;
    bool chkConfirmModifiedinPerl = false;
    bool chkConfirmAccessMethod = false;
    int rdoAnHTTPdDialog = 0;   // 0 ask, 1 start it, 2 do not check
    QString txtAnHTTPd;

    // Browsers and preview.
    QString txtIEPath, txtNNPath, txtNNGeckoPath, txtOperaPath, txtMozillaPath, txtFirebirdPath, txtSafariPath,
        txtChromePath;
    bool chkOtherBW = false;
    QString txtOtherBWName, txtOtherBWPath;
    int rdouseIEEngine = 0;     // 0 first engine, 1 second, 2 both
    bool chkEveryReleaseAfterView = false;
    bool chkSaveScrollPosMemAfterView = false;
    bool chkMozillaStartUpWindow = false;
    QString txtMozillaActiveXControlPath;

    // Files and backups.
    QString txtTextExt, txtHTMLExt, txtCSSExt, txtPerlExt, txtXMLExt, txtPHPExt;
    QString memUseExt;          // lines joined with CR LF, trimmed
    QString memMediaExt;
    bool chkFixedDirectory = false;
    QString txtFixedDirectory;
    int updMaxRecent = 0;
    QString txtArrowImageExt;
    bool chkbackup = false;
    bool chkbackupsame = false;
    bool chkbackupdir = false;
    QString txtbackupdir;       // an existing folder ending with "/", or the data folder's "backup/"
    QString txtbackupext;
    QString txtbackupprefix;
    bool chkbackuplimit = false;
    int updbackuplimit = 0;

    // Read here, owned elsewhere: replaced from dtd.ini and migrated to the FTP site list.
    bool chkAutoELM = true, chkAutoAttr = true, chkAutoAttrV = true, chkAutoHankaku = true;
    std::optional<LegacyFtpSite> legacyFtp;

    // The wrap command's caption, "80文字で折り返し(&V)".
    QString wrapCommandCaption() const;
    int autoSaveIntervalMs() const { return updAutoSave * 60000; }

    friend bool operator==(const Settings &, const Settings &) = default;
};

} // namespace quillon
