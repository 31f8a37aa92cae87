#pragma once

// The component-property store: each listed property of a component is kept under a section named
// after the component and a key named after the property ("main.ini", "prop.ini", and the stores of
// side windows).
#include "settings/color.h"
#include "settings/ini_file.h"

#include <QString>

#include <span>

namespace quillon {

inline constexpr char MainIniName[] = "main.ini";
inline constexpr char PropIniName[] = "prop.ini";

struct PropertyRef {
    const char *component;
    const char *property;
};

// The entries of main.ini (the store ispMain), in the order they are written.
std::span<const PropertyRef> mainIniProperties();

// A font, a composite property: kept as property + ".Name", ".Size", ".Style", ".Color".
struct FontValue {
    QString name;
    int size = 10;
    int style = 0;
    Color color;
    friend bool operator==(const FontValue &, const FontValue &) = default;
};

class PropertyStore {
public:
    PropertyStore() = default;
    explicit PropertyStore(IniFile ini) : m_ini(std::move(ini)) {}

    // A missing file gives an empty store; nullopt with the reason when it cannot be read.
    static std::optional<PropertyStore> load(const QString &path, QString *error = nullptr);
    // Read-modify-write: only the properties set in this store change in the file.
    IoResult save(const QString &path) const;

    bool has(QByteArrayView component, QByteArrayView property) const;
    QByteArray value(QByteArrayView component, QByteArrayView property, QByteArrayView fallback = {}) const;
    void setValue(QByteArrayView component, QByteArrayView property, QByteArrayView value);

    bool boolean(QByteArrayView component, QByteArrayView property, bool fallback) const;
    void setBoolean(QByteArrayView component, QByteArrayView property, bool value);
    int integer(QByteArrayView component, QByteArrayView property, int fallback) const;
    void setInteger(QByteArrayView component, QByteArrayView property, int value);
    QString text(QByteArrayView component, QByteArrayView property, const QString &fallback = {}) const;
    void setText(QByteArrayView component, QByteArrayView property, const QString &value);
    Color color(QByteArrayView component, QByteArrayView property, Color fallback) const;
    void setColor(QByteArrayView component, QByteArrayView property, Color value);
    FontValue font(QByteArrayView component, QByteArrayView property, const FontValue &fallback) const;
    void setFont(QByteArrayView component, QByteArrayView property, const FontValue &value);

    const IniFile &ini() const { return m_ini; }

private:
    IniFile m_ini;
    QList<std::pair<QByteArray, QByteArray>> m_changed; // written by save()
};

} // namespace quillon
