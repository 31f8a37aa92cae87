#pragma once

namespace quillon {

// The mode of a document window; the numbers are those the rest of the program stores. Declared
// once here so that the window logic and the input assistance can be used together.
enum class DocumentMode { Text = 1, Html = 2, Preview = 3, Css = 4, Perl = 5, Xml = 6, Php = 7 };

} // namespace quillon
