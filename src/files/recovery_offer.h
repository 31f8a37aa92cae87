#pragma once

// After a crash or a kill: the unsaved texts the recovery folder still holds are offered back
// (復元) or thrown away (破棄). Restored texts come back as modified documents with their
// encoding and line-end codes, so the next save writes what the user had typed.
#include "files/recovery_store.h"

namespace quillon {

class DocumentWindows;
class Prompter;

// The question listing the documents.
QString RecoveryQuestion(const QList<RecoveryEntry> &entries);

// Asks when there is anything to offer; returns how many documents were restored. Every snapshot
// read is removed afterwards: the restored documents get snapshots of this run.
int OfferRecovery(DocumentWindows &windows, Prompter &prompter, const RecoveryStore &store);

} // namespace quillon
