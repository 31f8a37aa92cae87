#pragma once

// Built only into the start-up tests' copy of the program: every document the registry opens is
// appended, one path a line, to the file QUILLON_OPEN_LOG names.
namespace quillon {
class DocumentWindows;
namespace testing {
void observeOpenings(DocumentWindows &windows);
}
} // namespace quillon
