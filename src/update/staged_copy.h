#pragma once

// One file copy that never leaves a truncated file behind: the bytes go to a temporary file in the target's
// folder, are checked, and only then is the temporary file renamed over the target (an atomic replacement
// on one file system). Until commit() the target is untouched; a StagedCopy that is not committed removes
// its temporary file.
#include <QFileDevice>
#include <QString>

namespace quillon {

class StagedCopy {
public:
    StagedCopy() = default;
    ~StagedCopy();
    StagedCopy(const StagedCopy &) = delete;
    StagedCopy &operator=(const StagedCopy &) = delete;
    StagedCopy(StagedCopy &&other) noexcept;
    StagedCopy &operator=(StagedCopy &&other) noexcept;

    // Copies `source` to a new temporary file beside `target` and gives it `permissions` and the
    // owner and group of the file it replaces (where this process may). Every read and
    // write is checked, the data is synced, and the copy's size is compared with the source's.
    bool stage(const QString &source, const QString &target, QFileDevice::Permissions permissions);
    // Renames the temporary file over the target.
    bool commit();
    // Removes the temporary file, if any.
    void discard();

    const QString &target() const { return m_target; }
    const QString &temporaryPath() const { return m_temporary; }
    const QString &errorString() const { return m_error; }

private:
    bool fail(const QString &error);

    QString m_target;
    QString m_temporary;
    QString m_error;
};

// Removes the temporary files of copies an interrupted run left in folder; returns how many.
int removeStaleStagedCopies(const QString &folder);

// The permissions a copy gets: those of the file it replaces, or the source's when the target is new. A
// program keeps its executable bit: it is executable by whoever may read it.
QFileDevice::Permissions permissionsForCopy(const QString &source, const QString &target, bool program);

} // namespace quillon
