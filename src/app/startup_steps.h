#pragma once

#include <QString>

#include <functional>
#include <map>
#include <vector>

namespace quillon {

// Steps of the main window's creation; each later feature adds its work at its place.
enum class CreateStep {
    ReadFtpSettings = 2,
    DataFolder = 3,
    OpenFileLists = 4,
    Cleanups = 5,
    ReadSettings = 6,
    Placement = 7,
    MainIni = 8,
    DialogFilters = 9,
    SideBar = 10,
    Toolbars = 11,
    LintMigration = 12,
    LintProgram = 13,
    Initialize = 14,
    DockBackground = 15,
};

// Steps of the deferred main set-up that runs once after the window is up.
enum class MainSetupStep {
    CreatePopups = 2,
    ToolbarVisibility = 3,
    LoadProps = 4,
    MdiButtons = 5,
    LoadDtd = 6,
    EmptyElements = 7,
    MenuImages = 8,
    Menus = 9,
    Restore = 10,
    SideBar = 11,
    AutoSave = 12,
    Cabinet = 13,
    Activate = 14,
    SusieCheck = 15,
    RegExpList = 16,
    MenuFont = 17,
    Recovery = 18,
};

// An ordered list of named steps, run in step order (steps of one place in the order added).
template <typename Step>
class StepList {
public:
    using Work = std::function<void()>;

    void add(Step step, QString name, Work work) { m_steps[int(step)].push_back({std::move(name), std::move(work)}); }

    // Runs every step in order; the names run are returned for diagnostics and tests.
    std::vector<QString> run() const
    {
        std::vector<QString> ran;
        for (const auto &[place, works] : m_steps) {
            for (const auto &entry : works) {
                entry.work();
                ran.push_back(entry.name);
            }
        }
        return ran;
    }

private:
    struct Entry {
        QString name;
        Work work;
    };
    std::map<int, std::vector<Entry>> m_steps;
};

} // namespace quillon
