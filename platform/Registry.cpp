// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/Registry.h"

#include "platform/Cp1250.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>
#include <memory>

namespace cv {

namespace {

QString g_root;

// A module plugin or shared library that links this layer statically has a copy of its own: the root
// set by the program is also kept on the application object, so that every copy reads the same files.
const char* const kRootProperty = "cv_settingsRoot";

QString groupOf(QString keyPath) {
    keyPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (keyPath.endsWith(QLatin1Char('/')))
        keyPath.chop(1);
    while (keyPath.startsWith(QLatin1Char('/')))
        keyPath.remove(0, 1);
    return keyPath;
}

// Value names may hold characters that QSettings reads as group separators.
QString entryOf(const QString& valueName) {
    QString name = valueName;
    name.replace(QLatin1Char('%'), QLatin1String("%25"));
    name.replace(QLatin1Char('/'), QLatin1String("%2F"));
    name.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return name;
}

QString valueNameOf(QString entry) {
    entry.replace(QLatin1String("%5C"), QLatin1String("\\"));
    entry.replace(QLatin1String("%2F"), QLatin1String("/"));
    entry.replace(QLatin1String("%25"), QLatin1String("%"));
    return entry;
}

// What the settings file holds before QSettings reads it. QSettings reads a file as UTF-8 and writes
// back only what it understood: cp1250 accents of older files would come back as U+FFFD, and lines
// it cannot read would be dropped. So a file that is not valid UTF-8 is read through a copy in which
// each line that is not UTF-8 is taken as cp1250, and a file holding a line that reads neither way,
// or that QSettings would drop, is never written: the write raises first and the file keeps its bytes.
struct FileContent {
    bool legacy = false;     // holds cp1250 lines
    bool unreadable = false; // holds a line no reading keeps
    QByteArray utf8;         // the text with the cp1250 lines converted
};

FileContent examine(const QByteArray& raw) {
    FileContent content;
    content.legacy = !IsValidUtf8(raw);
    bool continued = false;
    QList<QByteArray> lines = raw.split('\n');
    for (QByteArray& line : lines) {
        const bool cr = line.endsWith('\r');
        if (cr)
            line.chop(1);
        if (!IsValidUtf8(line)) {
            if (const std::optional<QString> text = DecodeCp1250Exact(line))
                line = text->toUtf8();
            else
                content.unreadable = true;
        }
        const QByteArray trimmed = line.trimmed();
        if (!continued && !trimmed.isEmpty() && !trimmed.startsWith(';') && !trimmed.startsWith('#') &&
            !trimmed.startsWith('[') && !trimmed.contains('='))
            content.unreadable = true;
        continued = line.endsWith('\\');
        if (cr)
            line.append('\r');
    }
    if (content.legacy)
        content.utf8 = lines.join('\n');
    return content;
}

class Store {
public:
    enum Access { Reading, Writing };

    Store(Hive hive, Access access)
        : m_path(Registry::fileOf(hive))
        , m_writing(access == Writing) {
        if (m_writing && !QDir().mkpath(Registry::settingsRoot()))
            throw notWritable();
        FileContent content = readContent();
        if (m_writing && content.legacy) {
            // The lock QSettings itself takes while it writes this file, so that the converted copy
            // never replaces what another program wrote meanwhile. (QSettings takes it on its own
            // when it writes the file directly.)
            m_lock = std::make_unique<QLockFile>(m_path + QStringLiteral(".lock"));
            m_lock->setStaleLockTime(30000);
            if (!m_lock->tryLock(10000))
                throw notWritable();
            content = readContent();
        }
        if (m_writing && content.unreadable)
            throw unreadable();
        if (content.legacy) {
            m_copy = std::make_unique<QTemporaryFile>(m_path + QStringLiteral(".XXXXXX"));
            if (!m_copy->open() || m_copy->write(content.utf8) != content.utf8.size() || !m_copy->flush())
                throw notWritable();
            m_copy->close();
        }
        m_settings = std::make_unique<QSettings>(m_copy ? m_copy->fileName() : m_path, QSettings::IniFormat);
        if (m_writing && m_settings->status() == QSettings::FormatError)
            throw unreadable();
    }

    QSettings& settings() { return *m_settings; }

    // Writes what was changed; the original file is replaced only once the whole text is written.
    void commit() {
        m_settings->sync();
        if (m_settings->status() != QSettings::NoError)
            throw notWritable();
        if (!m_copy)
            return;
        m_settings.reset();
        const QFile::Permissions permissions = QFile::permissions(m_path);
        if (permissions)
            QFile::setPermissions(m_copy->fileName(), permissions);
        if (::rename(QFile::encodeName(m_copy->fileName()).constData(),
                     QFile::encodeName(m_path).constData()) != 0)
            throw notWritable();
        m_copy->setAutoRemove(false);
    }

private:
    FileContent readContent() const {
        QFile file(m_path);
        if (!file.exists())
            return {};
        if (!file.open(QIODevice::ReadOnly)) {
            if (m_writing)
                throw notWritable();
            return {};
        }
        return examine(file.readAll());
    }
    ESettingsError notWritable() const {
        return ESettingsError(MessageText::keyed(QStringLiteral("MSG_BEALLITAS_NEM_IRHATO"), {m_path}));
    }
    ESettingsError unreadable() const {
        return ESettingsError(
            MessageText::keyed(QStringLiteral("MSG_BEALLITASFAJL_OLVASHATATLAN"), {m_path}));
    }

    QString m_path;
    bool m_writing;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QTemporaryFile> m_copy;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace

QString Registry::settingsRoot() {
    if (!g_root.isEmpty())
        return g_root;
    if (const QCoreApplication* app = QCoreApplication::instance()) {
        const QString published = app->property(kRootProperty).toString();
        if (!published.isEmpty())
            return published;
    }
    const QString env = qEnvironmentVariable("CORVANTIS_SETTINGS_ROOT");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Corvantis");
}

void Registry::setSettingsRoot(const QString& folder) {
    g_root = folder;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(kRootProperty, folder);
}

QString Registry::fileOf(Hive hive) {
    return settingsRoot() +
           (hive == Hive::LocalMachine ? QStringLiteral("/machine.ini") : QStringLiteral("/user.ini"));
}

std::optional<QString> Registry::read(Hive hive, const QString& keyPath, const QString& valueName) {
    Store s(hive, Store::Reading);
    const QString group = groupOf(keyPath);
    const QString key = group.isEmpty() ? entryOf(valueName) : group + QLatin1Char('/') + entryOf(valueName);
    const QVariant v = s.settings().value(key);
    if (!v.isValid())
        return std::nullopt;
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void Registry::write(Hive hive, const QString& keyPath, const QString& valueName, const QString& value) {
    writeValues(hive, keyPath, {{valueName, value}});
}

void Registry::writeValues(Hive hive, const QString& keyPath, const QList<QPair<QString, QString>>& values) {
    Store s(hive, Store::Writing);
    const QString group = groupOf(keyPath);
    for (const auto& [valueName, value] : values) {
        const QString key =
            group.isEmpty() ? entryOf(valueName) : group + QLatin1Char('/') + entryOf(valueName);
        s.settings().setValue(key, value);
    }
    s.commit();
}

bool Registry::removeValue(Hive hive, const QString& keyPath, const QString& valueName) {
    const QString group = groupOf(keyPath);
    const QString key = group.isEmpty() ? entryOf(valueName) : group + QLatin1Char('/') + entryOf(valueName);
    if (!Store(hive, Store::Reading).settings().contains(key))
        return false;
    Store s(hive, Store::Writing);
    s.settings().remove(key);
    s.commit();
    return true;
}

bool Registry::removeKey(Hive hive, const QString& keyPath) {
    const QString group = groupOf(keyPath);
    if (group.isEmpty())
        return false;
    if (!keyExists(hive, keyPath))
        return false;
    Store s(hive, Store::Writing);
    s.settings().remove(group);
    s.commit();
    return true;
}

bool Registry::keyExists(Hive hive, const QString& keyPath) {
    const QString group = groupOf(keyPath);
    if (group.isEmpty())
        return true;
    Store s(hive, Store::Reading);
    s.settings().beginGroup(group);
    return !s.settings().allKeys().isEmpty();
}

QStringList Registry::valueNames(Hive hive, const QString& keyPath) {
    Store s(hive, Store::Reading);
    const QString group = groupOf(keyPath);
    if (!group.isEmpty())
        s.settings().beginGroup(group);
    QStringList names;
    for (const QString& k : s.settings().childKeys())
        names << valueNameOf(k);
    return names;
}

QStringList Registry::subkeyNames(Hive hive, const QString& keyPath) {
    Store s(hive, Store::Reading);
    const QString group = groupOf(keyPath);
    if (!group.isEmpty())
        s.settings().beginGroup(group);
    return s.settings().childGroups();
}

} // namespace cv
