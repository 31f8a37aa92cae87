#pragma once

// The kind of the token under the caret, as input assistance asks for it. The numbers of the
// markup kinds are those the rest of the system tests for.
namespace quillon {

enum class TokenKind : int {
    None = 0, // line ends, blanks inside tags and code, the end of the text
    Text = 1, // ordinary text between tags
    Comment = 2,
    Script = 3, // script and style element contents, server blocks (<?php ?>, <% %>), Perl code
    Reference = 4, // &amp; &#38; &#x26;
    Cdata = 5,
    Address = 21, // http://, https://, ftp://, file:// and mailto: addresses
    MailAddress = 22,
    SingleQuotedValue = 24, // attribute values and script strings in single quotes
    DoubleQuotedValue = 25, // attribute values, script strings and here-documents
    TagStart = 50,
    TagEnd = 51,
    ElementName = 52,
    AttributeName = 53,
    AttributeEquals = 54,
    BareValue = 55,
    QuoteLiteral = 65, // Perl q//, qq//, qw//, qx//
};

// How a document's text is read. PHP is HTML with PHP blocks whose strings and comments are
// told apart; in HTML documents a PHP block is script as a whole.
enum class TokenLanguage { Text, Html, Xml, Css, Perl, Php };

} // namespace quillon
