// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/textmode/TLinePrinterCV.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/WindowHelpers.h"
#include "platform/PrinterCatalog.h"
#include "printing/textmode/CodePages.h"

namespace cv {

namespace {

// Built from numbers rather than a string literal, so a zero byte, as at the end of 1B 57 00,
// stays part of the sequence.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (const int v : values)
        b.append(char(v));
    return b;
}

// The sequences of one model that differ between the models: indexes 0, 6, 7, 10 to 18, 20 and 21.
struct Model {
    // The name GetPrinterTypeName gives to selection lists; fullName is the one that goes into the
    // printer record.
    const char* listName;
    const char* fullName;
    QByteArray init;
    QByteArray doubleStrikeOn, doubleStrikeOff;
    std::array<QByteArray, 5> lineSpacing; // 10 to 14
    std::array<QByteArray, 4> pitch;       // 15 to 18
    QByteArray doubleWidthOn, doubleWidthOff;
};

const std::array<QByteArray, 5> kEpsonSpacing{bytes({0x1B, 0x33, 0x03}), bytes({0x1B, 0x33, 0x0C}),
                                              bytes({0x1B, 0x33, 0x18}), bytes({0x1B, 0x33, 0x1E}),
                                              bytes({0x1B, 0x33, 0x24})};
const std::array<QByteArray, 5> kLqSpacing{bytes({0x1B, 0x2B, 0x05}), bytes({0x1B, 0x2B, 0x14}),
                                           bytes({0x1B, 0x2B, 0x28}), bytes({0x1B, 0x2B, 0x32}),
                                           bytes({0x1B, 0x2B, 0x3C})};
// Entry 0 becomes code 15, the normal pitch Write sends before each text, and entry 1 becomes code
// 16, which TTextPrintCV uses as the elite pitch.
const std::array<QByteArray, 4> kEpsonPitch{bytes({0x1B, 0x50}), bytes({0x1B, 0x4D}), bytes({0x0F}),
                                            bytes({0x0F, 0x1B, 0x4D})};
const std::array<QByteArray, 4> kIbmPitch{bytes({0x12}), bytes({0x1B, 0x3A}), bytes({0x0F}),
                                          bytes({0x0F, 0x1B, 0x3A})};

const QByteArray kInit = bytes({0x7E, 0x30, 0x32, 0x7E, 0x32, 0x35});
const QByteArray kDsOn = bytes({0x1B, 0x47});
const QByteArray kDsOff = bytes({0x1B, 0x48});
const QByteArray kDwOn = bytes({0x1B, 0x57, 0x01});
const QByteArray kDwOff = bytes({0x1B, 0x57, 0x00});
const QByteArray kSoOn = bytes({0x0E});
const QByteArray kSoOff = bytes({0x14});

const std::array<Model, TLinePrinterCV::ModelCount>& models() {
    // The rows stand in the order of TPrinterType, because SetPrintertype uses the enumerator as
    // the index. A new model needs its row and its enumerator at the same place, and a higher
    // ModelCount. An empty third entry means the model has no initialisation text.
    static const std::array<Model, TLinePrinterCV::ModelCount> table{{
        {"Epson FX-1050/FX-850",
         "Epson FX-850/1050",
         kInit,
         kDsOn,
         kDsOff,
         kEpsonSpacing,
         {bytes({0x1B, 0x50}), bytes({0x1B, 0x4D}), bytes({0x1B, 0x4D}), bytes({0x0F, 0x1B, 0x4D})},
         kDwOn,
         kDwOff},
        {"Epson FX-1170/FX-870", "Epson FX-870/1170", kInit, kDsOn, kDsOff, kEpsonSpacing, kEpsonPitch, kDwOn,
         kDwOff},
        {"OKI 280", "OKI ML280 Epson emul=E1ci=F3", kInit, bytes({0x1B, 0x45}), bytes({0x1B, 0x46}),
         kEpsonSpacing, kEpsonPitch, kDwOn, kDwOff},
        {"OKI 321", "OKI ML320/321 Elite ", kInit, kDsOn, kDsOff, kEpsonSpacing, kEpsonPitch, kDwOn, kDwOff},
        {"OKI 320FB", "OKI Microline 320FB", kInit, kDsOn, kDsOff, kEpsonSpacing, kEpsonPitch, kDwOn, kDwOff},
        {"OKI 390FB",
         "OKI Microline 390FB",
         {},
         kDsOn,
         kDsOff,
         {bytes({0x1B, 0x5B, 0x05}), bytes({0x1B, 0x5B, 0x14}), bytes({0x1B, 0x5B, 0x28}),
          bytes({0x1B, 0x5B, 0x3C}), bytes({0x1B, 0x5B, 0x32})},
         {bytes({0x12, 0x1B, 0x50}), bytes({0x12, 0x1B, 0x4D}), bytes({0x0F, 0x1B, 0x50}),
          bytes({0x0F, 0x1B, 0x4D})},
         kSoOn,
         kSoOff},
        {"IBM Proprinter",
         "IBM ProPrinter II and XL",
         {},
         kDsOn,
         kDsOff,
         kEpsonSpacing,
         kIbmPitch,
         kDwOn,
         kDwOff},
        {"DM 209L",
         "Olivetti DM 209 L OLIPRINTER",
         {},
         kDsOn,
         kDsOff,
         kEpsonSpacing,
         kIbmPitch,
         kDwOn,
         kDwOff},
        {"BULL 4", "BULL Compuprint 4/23", {}, kDsOn, kDsOff, kEpsonSpacing, kEpsonPitch, kDwOn, kDwOff},
        {"Epson LQ-1170/LQ-870",
         "Epson LQ-870/1170",
         {},
         kDsOn,
         kDsOff,
         kLqSpacing,
         kEpsonPitch,
         kDwOn,
         kDwOff},
        {"Star LC-15",
         "STAR LC-15 Multi-Font",
         {},
         kDsOn,
         kDsOff,
         {bytes({0x1B, 0x5B, 0x05}), bytes({0x1B, 0x5B, 0x14}), bytes({0x1B, 0x5B, 0x32}),
          bytes({0x1B, 0x5B, 0x28}), bytes({0x1B, 0x5B, 0x3C})},
         kEpsonPitch,
         kSoOn,
         kSoOff},
        {"Star LC24-15", "Star LC24-15", {}, kDsOn, kDsOff, kLqSpacing, kEpsonPitch, kSoOn, kSoOff},
        {"Star LC24-20",
         "Star LC24-20 II Multi-font",
         {},
         kDsOn,
         kDsOff,
         kLqSpacing,
         kEpsonPitch,
         kSoOn,
         kSoOff},
    }};
    return table;
}

// The twenty Hungarian letters of code page 1250 and what each letter table sends for them; 0 keeps
// the letter.
struct Letter {
    // The byte of code page 1250, which is the index into the finished maps; the other four are
    // the bytes sent in its place.
    uchar windows;
    uchar cp437, cwi, cp852, brenvik;
};

// Where a page lacks a letter, a near one is sent: under cp437 Í goes out as 0x49, a plain I, and
// Ő as 0x99, the byte of Ö. Under cp852 ű has 0 because its byte 0xFB is the same in both pages.
constexpr Letter kLetters[] = {
    {0xC1, 0x8F, 0x8F, 0xB5, 0x8F}, // Á
    {0xC9, 0x90, 0x90, 0x90, 0x90}, // É
    {0xCD, 0x49, 0x8D, 0x92, 0x8D}, // Í
    {0xD3, 0x4F, 0x95, 0xE0, 0x95}, // Ó
    {0xD4, 0x99, 0x99, 0x99, 0x00}, // Ô
    {0xD5, 0x99, 0xA7, 0x8A, 0xA7}, // Ő
    {0xD6, 0x99, 0x99, 0x99, 0x99}, // Ö
    {0xDA, 0x55, 0x97, 0xE9, 0x97}, // Ú
    {0xDB, 0x9A, 0x98, 0xEB, 0x98}, // Ű
    {0xDC, 0x9A, 0x9A, 0x9A, 0x9A}, // Ü
    {0xE1, 0xA0, 0xA0, 0xA0, 0xA0}, // á
    {0xE9, 0x82, 0x82, 0x82, 0x82}, // é
    {0xED, 0xA1, 0xA1, 0xA1, 0xA1}, // í
    {0xF3, 0xA2, 0xA2, 0xA2, 0xA2}, // ó
    {0xF4, 0x94, 0x94, 0x94, 0x00}, // ô
    {0xF5, 0x94, 0x93, 0x8B, 0x93}, // ő
    {0xF6, 0x94, 0x94, 0x94, 0x94}, // ö
    {0xFA, 0xA3, 0xA3, 0xA3, 0xA3}, // ú
    {0xFB, 0x81, 0x96, 0x00, 0x96}, // ű
    {0xFC, 0x81, 0x81, 0x81, 0x81}, // ü
};

// The four tables as byte maps, built once.
struct LetterTables {
    // Indexed by the value of TCodepage; the entry of none stays an identity map.
    std::array<std::array<uchar, 256>, 5> map;
    LetterTables() {
        // Each map starts as identity, so control bytes, ASCII and letters marked 0 pass through
        // unchanged.
        for (auto& table : map)
            for (int b = 0; b < 256; ++b)
                table[size_t(b)] = uchar(b);
        for (const Letter& l : kLetters) {
            // This array and the next run in parallel: a byte must stand at the same position as
            // its page.
            const uchar out[] = {l.cp437, l.cwi, l.cp852, l.brenvik};
            const TCodepage pages[] = {TCodepage::cp437, TCodepage::cpCWI, TCodepage::cp852,
                                       TCodepage::cpBrenvikSoft};
            for (int i = 0; i < 4; ++i)
                if (out[i] != 0)
                    map[size_t(pages[i])][l.windows] = out[i];
        }
    }
};

const LetterTables& letterTables() {
    static const LetterTables tables;
    return tables;
}

} // namespace

TLinePrinterCV::TLinePrinterCV(QObject* parent)
    : QObject(parent) {
    // These codes are shared by the models and set once here. SetPrintertype fills in the ones
    // that differ, so the record is complete only after the call at the end.
    m_rec.Codes[1] = bytes({0x0F});
    m_rec.Codes[2] = bytes({0x12});
    m_rec.Codes[3] = bytes({0x1B, 0x45});
    m_rec.Codes[4] = bytes({0x1B, 0x46});
    m_rec.Codes[5] = bytes({0x1B, 0x36});
    m_rec.Codes[8] = bytes({0x1B, 0x53, 0x01});
    m_rec.Codes[9] = bytes({0x1B, 0x54});
    m_rec.Codes[19] = bytes({0x09});
    SetPrintertype(TPrinterType::FX_1050);
}

TLinePrinterCV::~TLinePrinterCV() {
    // A job still open is withdrawn, so pages that should be printed need Close before the object
    // goes away.
    Abort();
}

void TLinePrinterCV::SetPrintertype(TPrinterType type) {
    // Stored before the NOPRINT test, so Printertype() reports NOPRINT while the codes of the
    // previous model remain. NOPRINT also has to return early because its value, 13, lies past the
    // last row of the model table.
    m_type = type;
    if (type == TPrinterType::NOPRINT)
        return;
    const Model& m = models()[size_t(type)];
    m_rec.Name = QString::fromLatin1(m.fullName);
    m_rec.Codes[0] = m.init;
    m_rec.Codes[6] = m.doubleStrikeOn;
    m_rec.Codes[7] = m.doubleStrikeOff;
    for (size_t i = 0; i < 5; ++i)
        m_rec.Codes[10 + i] = m.lineSpacing[i];
    for (size_t i = 0; i < 4; ++i)
        m_rec.Codes[15 + i] = m.pitch[i];
    m_rec.Codes[20] = m.doubleWidthOn;
    m_rec.Codes[21] = m.doubleWidthOff;
    // The constructor selects FX_1050, so code 22 is filled there and stays for models chosen
    // later, since no other branch changes it.
    if (type == TPrinterType::FX_1050)
        m_rec.Codes[22] = bytes({0x0C});
}

void TLinePrinterCV::SetPrinterTypeByIndex(int index) {
    // Accepts 0 to 13, the thirteen models and NOPRINT; another index leaves the current model in
    // place.
    if (index >= 0 && index <= int(TPrinterType::NOPRINT))
        SetPrintertype(TPrinterType(index));
}

QString TLinePrinterCV::GetPrinterTypeName(int index) {
    // Stricter than SetPrinterTypeByIndex: index 13, NOPRINT, has no row and gives an empty name.
    if (index < 0 || index >= ModelCount)
        return {};
    return QString::fromLatin1(models()[size_t(index)].listName);
}

QByteArray TLinePrinterCV::GetCode(int index) const {
    // An index outside 0 to 22 gives an empty sequence instead of an error.
    return index >= 0 && index < int(m_rec.Codes.size()) ? m_rec.Codes[size_t(index)] : QByteArray();
}

uchar TLinePrinterCV::ConvertChar(uchar byte) const {
    return m_convert == TCodepage::none ? byte : letterTables().map[size_t(m_convert)][byte];
}

QByteArray TLinePrinterCV::ConvertBytes(const QByteArray& text) const {
    if (m_convert == TCodepage::none)
        return text;
    // Bytes are replaced one for one, so the length and the column positions of the text do not
    // change.
    QByteArray out = text;
    const auto& table = letterTables().map[size_t(m_convert)];
    for (char& c : out)
        c = char(table[uchar(c)]);
    return out;
}

QByteArray TLinePrinterCV::ConvertString(const QString& text) const {
    // The text passes through code page 1250 first because the letter maps are indexed by its
    // bytes: Ő becomes 0xD5, and cpCWI then sends 0xA7.
    return ConvertBytes(ToWindowsText(text));
}

QChar TLinePrinterCV::PrintedLetter(TCodepage codepage, uchar byte) {
    if (codepage == TCodepage::none)
        return FromWindowsText(QByteArray(1, char(byte))).at(0);
    const QChar oem = codepage == TCodepage::cp852 ? Cp852Char(byte) : Cp437Char(byte);
    if (byte < 0x80)
        return oem;
    const auto& table = letterTables().map[size_t(codepage)];
    QChar letter;
    // Several letters can share a byte. Under cp437, 0x99 is sent for Ô, Ő and Ö, and Ö wins
    // because the OEM page holds it there. With no such match the first letter of the table is
    // taken: 0xA7 under cpCWI gives Ő, although page 437 has another sign at that byte.
    for (const Letter& l : kLetters) {
        if (table[l.windows] != byte)
            continue;
        const QChar candidate = FromWindowsText(QByteArray(1, char(l.windows))).at(0);
        if (candidate == oem)
            return oem;
        if (letter.isNull())
            letter = candidate;
    }
    return letter.isNull() ? oem : letter;
}

QString TLinePrinterCV::ResolvedPrinterName() const {
    // The trimmed and upper-case copies serve only the comparison with the words for the default
    // printer; another name is returned as it was set.
    const QString name = PrinterName.trimmed();
    const QString upper = name.toUpper();
    if (name.isEmpty() || upper == QStringLiteral("ALAPÉRTELMEZETT") || upper == QLatin1String("DEFAULT") ||
        upper == Msg::rsAlapertelmezett.text().toUpper())
        return PrinterCatalog::DefaultPrinter();
    return PrinterName;
}

bool TLinePrinterCV::HasPrinter() const {
    // A device path counts as a printer by itself, without a look at the installed ones.
    if (PrinterCatalog::IsDevicePath(PrinterName.trimmed()))
        return true;
    return HasRealPrinter(QStringList{QStringLiteral("Default"), QStringLiteral("Screen")} +
                          PrinterCatalog::PrinterNames());
}

void TLinePrinterCV::Open() {
    // A second call during a job changes nothing, so the pages that follow stay in the same job.
    if (IsOpen())
        return;
    const QString printer = ResolvedPrinterName();
    // There is no result to test: callers ask IsOpen() afterwards, as PrintTextArray does.
    if (printer.isEmpty() || !HasPrinter()) {
        ShowError(Msg::MSG_NINCS_NYOMTATO);
        return;
    }
    if (!m_job.open(printer, DocTitle))
        ShowWarning(Msg::msgHibaANyomtatoMegnyitasakor.arg(m_job.errorString()));
}

bool TLinePrinterCV::failed(const QString& error) {
    // The result is false in every case, so Write and FormFeed can return it directly.
    m_job.cancel();
    ShowWarning(Msg::MSG_NYOMTATAS_VISSZAVONVA.arg(error));
    return false;
}

bool TLinePrinterCV::Write(const QByteArray& text) {
    if (!IsOpen())
        return false;
    QByteArray body;
    body.reserve(text.size());
    QByteArray stops;
    // Splits the markup into a list of stops and the body: 07 05 41 07 00 42 gives the stop 05 and
    // the body 09 41 42. A lone 07 at the end of the text is dropped.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != 0x07) {
            body.append(text[i]);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] != 0) {
            stops.append(text[i + 1]);
            body.append(char(0x09));
        }
        ++i;
    }
    // The stops must reach the printer before the tabs that use them, so they are gathered from
    // the whole text first. The order is normal pitch, 1B 44, stops, closing 00, body; the 3
    // reserved bytes are 1B, 44 and 00. Empty text still sends all but stops and body.
    QByteArray out = m_rec.Codes[15];
    out.reserve(out.size() + stops.size() + body.size() + 3);
    out.append(char(0x1B)).append(char(0x44)).append(stops).append(char(0x00)).append(body);
    if (!m_job.write(out))
        return failed(m_job.errorString());
    return true;
}

bool TLinePrinterCV::FormFeed() {
    if (!IsOpen())
        return false;
    if (!m_job.write(QByteArray(1, char(0x0C))))
        return failed(m_job.errorString());
    return true;
}

bool TLinePrinterCV::Close() {
    if (!IsOpen())
        return false;
    // A form feed that failed has already been reported and its job cancelled, so there is nothing
    // left to finish.
    if (EndEject && !FormFeed())
        return false;
    if (!m_job.finish()) {
        ShowWarning(Msg::MSG_NYOMTATAS_VISSZAVONVA.arg(m_job.errorString()));
        return false;
    }
    return true;
}

void TLinePrinterCV::Abort() {
    // Called without a test for an open job, by the destructor and by the error paths of
    // DoGenerateReport.
    m_job.cancel();
}

} // namespace cv
