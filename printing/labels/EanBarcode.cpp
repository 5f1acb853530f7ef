// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/labels/EanBarcode.h"

#include "common/Messages.h"

#include <QPainter>
#include <array>

namespace cv {

namespace {

// The seven modules of a digit in the three sets of the symbol.
constexpr std::array<const char*, 10> kOddLeft = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                                  "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr std::array<const char*, 10> kEvenLeft = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                                   "0111001", "0000101", "0010001", "0001001", "0010111"};
// The tables are indexed by the digit's own value, so the place of an entry in its list matters as
// much as its text.
constexpr std::array<const char*, 10> kRight = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                                "1001110", "1010000", "1000100", "1001000", "1110100"};
// Which left digits of an EAN-13 use the even set, by the first digit (which has no bars of its own).
constexpr std::array<const char*, 10> kParity = {"OOOOOO", "OOEOEE", "OOEEOE", "OOEEEO", "OEOOEE",
                                                 "OEEOOE", "OEEEOO", "OEOEOE", "OEOEEO", "OEEOEO"};

int length(EanKind kind) {
    return kind == EanKind::Ean13 ? 13 : 8;
}

// Accepts only ASCII 0 to 9, so digits of other scripts, to which digitValue would also give a
// number, are turned away here. An empty text is no code either.
bool allDigits(const QString& s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QString EanKindName(EanKind kind) {
    return kind == EanKind::Ean13 ? QStringLiteral("EAN 13") : QStringLiteral("EAN 8");
}

// Walks from the last data digit to the first, so the same weights fit 12 and 7 digits.
// 123456789012 sums to 92, which gives 10 - 2 = 8. The outer % 10 is for sums ending in 0: 1234567
// sums to 60 and its check digit is 0, not 10. Callers pass digits only, since digitValue is -1
// for anything else.
int EanCheckDigit(const QString& dataDigits) {
    int sum = 0;
    int weight = 3;
    for (qsizetype i = dataDigits.size() - 1; i >= 0; --i) {
        sum += dataDigits.at(i).digitValue() * weight;
        weight = weight == 3 ? 1 : 3;
    }
    return (10 - sum % 10) % 10;
}

EanCode CompleteEanCode(const QString& code, EanKind kind) {
    const QString text = code.trimmed();
    const int full = length(kind);
    EanCode result;
    if (!allDigits(text) || (text.size() != full && text.size() != full - 1)) {
        result.error = Msg::msgVonalkodHossz.format(text, EanKindName(kind), full - 1, full);
        return result;
    }
    // The data part is found the same way for both lengths: left(12) cuts the check digit off a
    // 13-digit code and takes a 12-digit one whole.
    const int check = EanCheckDigit(text.left(full - 1));
    if (text.size() == full && text.at(full - 1).digitValue() != check) {
        result.error = Msg::msgVonalkodEllenorzo.format(text, EanKindName(kind));
        return result;
    }
    result.digits = text.left(full - 1) + QString::number(check);
    return result;
}

QString EanModules(const QString& digits, EanKind kind) {
    if (!allDigits(digits) || digits.size() != length(kind))
        return {};
    auto digit = [&](int i) { return digits.at(i).digitValue(); };
    QString m = QStringLiteral("101");
    if (kind == EanKind::Ean13) {
        // The first digit is carried only by the pattern of sets the next six digits use; with 0
        // all six come from the odd set.
        const char* parity = kParity[size_t(digit(0))];
        for (int i = 1; i <= 6; ++i)
            m += QLatin1String(parity[i - 1] == 'E' ? kEvenLeft[size_t(digit(i))]
                                                    : kOddLeft[size_t(digit(i))]);
        m += QStringLiteral("01010");
        for (int i = 7; i <= 12; ++i)
            m += QLatin1String(kRight[size_t(digit(i))]);
    } else {
        for (int i = 0; i < 4; ++i)
            m += QLatin1String(kOddLeft[size_t(digit(i))]);
        m += QStringLiteral("01010");
        for (int i = 4; i < 8; ++i)
            m += QLatin1String(kRight[size_t(digit(i))]);
    }
    // The parts add up to 3 + 42 + 5 + 42 + 3 = 95 modules for EAN-13 and 3 + 28 + 5 + 28 + 3 = 67
    // for EAN-8.
    m += QStringLiteral("101");
    return m;
}

QImage EanImage(const QString& modules, double widthMm, double heightMm, int dotsPerInch) {
    if (modules.isEmpty() || widthMm <= 0 || heightMm <= 0)
        return {};
    const double dotsPerMm = dotsPerInch / 25.4;
    // Keeps at least one dot per module, so 95 modules need 97 dots with the quiet ones. 30 mm at
    // 300 dpi gives 354 dots, about 3.65 per module, which is why the bars are placed at
    // fractional positions.
    const int width = std::max(int(widthMm * dotsPerMm), int(modules.size()) + 2);
    const int height = std::max(1, int(heightMm * dotsPerMm));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(int(dotsPerMm * 1000));
    image.setDotsPerMeterY(int(dotsPerMm * 1000));
    QPainter p(&image);
    const double module = double(width) / double(modules.size() + 2);
    for (qsizetype i = 0; i < modules.size(); ++i)
        if (modules.at(i) == QLatin1Char('1'))
            p.fillRect(QRectF((double(i) + 1) * module, 0, module, height), Qt::black);
    return image;
}

} // namespace cv
