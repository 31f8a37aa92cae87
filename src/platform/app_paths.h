#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace quillon {

// The program folder, the data folder and a private per-user runtime folder.
// All folder strings end with "/".
class AppPaths {
public:
    enum class DataRule { EnvOverride, BesideProgram, UserData };

    // Resolves the folders for a program living in programFolder. The data folder is, first match wins:
    // $QUILLON_DATA_DIR; "data/" beside the program when it exists and is writable;
    // $XDG_DATA_HOME/quillon/data (seeded from the shipped data when first created: "data/" beside the
    // program, else "../share/quillon/" of an installed program).
    static AppPaths resolve(const QString &programFolder, const QProcessEnvironment &env);

    // The paths of this process (resolved from the running program on first use).
    static const AppPaths &current();
    static void setCurrent(const AppPaths &paths);

    QString programFolder() const { return m_program; }
    QString dataFolder() const { return m_data; }
    QString runtimeFolder() const { return m_runtime; }
    DataRule dataRule() const { return m_rule; }
    // Where shipped data is read from when the data folder is seeded.
    QString shippedDataFolder() const { return m_shipped; }

    QString dataPath(const QString &relative) const { return m_data + relative; }

    // Creates the data folder when missing, seeding it under the user-data rule. False with a message on failure.
    bool ensureDataFolder(QString *error = nullptr) const;
    // Creates the runtime folder with mode 0700 and checks it is ours and private.
    bool ensureRuntimeFolder(QString *error = nullptr) const;

private:
    QString m_program;
    QString m_data;
    QString m_runtime;
    QString m_shipped;
    DataRule m_rule = DataRule::BesideProgram;
};

} // namespace quillon
