#pragma once

#include <QString>

namespace quillon {

// Opens a file in the running application (FileOpen). Lower layers reach the application through it.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    virtual void FileOpen(const QString &path) = 0;
};

} // namespace quillon
