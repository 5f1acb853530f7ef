// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/purger/PurgerTexts.h"

#include <QStringList>

namespace cv::purger {

namespace {

// Holds the removal's texts in three languages and picks one by key and language number.
// LanguageOf turns the command line into the number that LookupText later takes; the two share no
// state, so the caller keeps the number between the calls. LookupText walks kTexts from the top
// and falls back to Hungarian for a number without a column of its own. Some entries carry %s,
// which is returned untouched for the caller to fill in, so it has to stay in every translation.
struct Row {
    // Compared as Latin-1. The first matching row wins, so a second row with the same key would
    // never be reached.
    const char* key;
    // This and the other two texts are decoded as UTF-8 by LookupText.
    const char* hu;
    const char* en;
    const char* de;
};

// clang-format off
const Row kTexts[] = {
    {"rsApplicationTitle", "Eltávolító", "Database remover", "Uninstall"},
    {"rsHiba", "Hiba", "Error", "Fehler"},
    {"rsUninstallKerdesCaption", "Adatok törlése (%s)", "Delete data (%s)", "Daten löschen (%s)"},
    {"rsUninstallKerdes",
     "Kívánja, hogy a programon kívül az adatbázisa is el legyen távolítva?\r\n\r\nVIGYÁZAT: Az adatbázis eltávolításával a telepítő törli a számítógépen telepített összes cég adatait!",
     "Do you want to delete the program as well as the database?\r\n\r\nWarning: by deleting the database the Uninstall will delete the data of all the companies installed on your computer!",
     "Wollen Sie nicht nur das Programm sondern auch die Datenbank löschen?\r\n\r\nAchtung: zufolge des Löschens werden auch Daten von allen auf Ihren Rechner installierten Mandanten gelöscht!"},
    {"rsConnHiba",
     "%s\r\n\r\nNem sikerült a csatlakozás a program számára beállított SQL kiszolgálóhoz. Kérem ellenőrizze, hogy fut-e az SQL kiszolgáló!",
     "%s\r\n\r\nConnection to the SQL server specified for the program was unsuccessful. Please check whether the SQL server is running!",
     "%s\r\n\r\nVerbindung zum SQLServer der bei diesem Programm eingestellt wurde konnte nicht erstellt werden. Prüfen Sie bitte ob der SQL-Server läuft!"},
    {"MSG_REG_HIBA", "Hiányzó registry kulcs", "Registry key is missing", "Registry key ist nicht vorhanden"},
    {"MSG_HASZNALAT_HIBA", "Használat: purger <regid>", "Use: purger <regid>", "Benutzung:purger<regid>"},
    {"MSG_ISMERETLEN_KAPCSOLO", "Ismeretlen kapcsoló: %s\r\nHasználat: purger <regid> [-I<azonosító>] [-L<nyelv>]",
     "Unknown switch: %s\r\nUse: purger <regid> [-I<id>] [-L<language>]",
     "Unbekannter Schalter: %s\r\nBenutzung: purger <regid> [-I<Kennung>] [-L<Sprache>]"},
    {"MSG_TORLES_HIBA", "Az adatbázis eltávolítása nem sikerült, semmi sem változott:\r\n%s",
     "The database could not be removed; nothing was changed:\r\n%s",
     "Die Datenbank konnte nicht gelöscht werden, nichts wurde geändert:\r\n%s"},
    {"rsSaJelszoKell",
     "A telepítőnek a program rendszeradatbázisainak eltávolításához szüksége van az adatbázis-kiszolgáló rendszergazdájának (postgres) jelszavára.",
     "In order to delete the system databases of the program, Uninstall will require the password of the database server's administrator (postgres).",
     "Um die Systemdatenbanken des Programmes zu löschen, braucht Uninstall das Kennwort des Administrators des Datenbankservers (postgres)."},
    {"rsBejelentkezes", "Bejelentkezés", "Login", "Login"},
    {"rsFelhasznalonev", "Felhasználónév:", "User name:", "Benutzername:"},
    {"rsJelszo", "&Jelszó:", "&Password:", "&Passwort:"},
    {"rsTorlesFolyamatban",
     "Kérem várjon, amíg a program adatbázisának eltávolítása tart.\r\nEz több percet is igénybe vehet...",
     "Wait until the database of the program is deleted.\r\nThis might take a few minutes...",
     "Warten Sie bitte bis die Datenbank des Programmes gelöscht ist.\r\nDer Prozess kann einige Minuten lang dauern..."},
    {"rsTelepito", "Telepítő", "Install", "Install"},
    // The password window's Cancel button, which would otherwise stay Hungarian in every language.
    {"rsMegse", "Mégse", "Cancel", "Abbrechen"},
    // The question's Yes and No, which would otherwise stay Hungarian in every language.
    {"rsIgen", "&Igen", "&Yes", "&Ja"},
    {"rsNem", "&Nem", "&No", "&Nein"},
};
// clang-format on

} // namespace

// Only the one character after -L counts: -L2 and -l2x give 2, and -L12 gives 1.
int LanguageOf(const QStringList& arguments) {
    for (const QString& a : arguments) {
        // A bare -L has no third character, so the length is tested before at(2) is read.
        if (a.size() < 3 || a.left(2).compare(QLatin1String("-L"), Qt::CaseInsensitive) != 0)
            continue;
        // digitValue is -1 for a character that is no digit, so -Lx falls outside the range just
        // as -L9 does. The search then goes on: "-L9 -L3" gives 3.
        const int n = a.at(2).digitValue();
        if (n >= 1 && n <= 6)
            return n;
    }
    return 1;
}

// Language 5, for example, matches neither the en nor the de test and so gets hu.
QString LookupText(const QString& key, int language) {
    for (const Row& r : kTexts)
        if (key == QLatin1String(r.key))
            return QString::fromUtf8(language == 2 ? r.en : language == 3 ? r.de : r.hu);
    // A mistyped key thus shows up as itself on the screen instead of leaving a blank label.
    return key;
}

} // namespace cv::purger
