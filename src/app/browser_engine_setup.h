#pragma once

namespace quillon {

// What the embedded browser engine needs before QApplication exists: shared OpenGL contexts, and
// for a program run as root a sandbox switched off, because the engine refuses to start a
// sandboxed page process as root and takes the whole editor (with its unsaved documents) down.
void PrepareBrowserEngine();

} // namespace quillon
