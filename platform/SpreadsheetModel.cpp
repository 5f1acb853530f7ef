// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/SpreadsheetModel.h"

#include "platform/SpreadsheetText.h"

#include <QDate>
#include <QRegularExpression>

#include <ixion/cell.hpp>
#include <ixion/formula_result.hpp>
#include <ixion/model_context.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>
#include <orcus/spreadsheet/styles.hpp>
#include <orcus/spreadsheet/view.hpp>

#include <cmath>
#include <map>

namespace cv::spreadsheet {

class SpreadsheetModel::Calculated {
public:
    Calculated(const QByteArray& package, bool ods, const SpreadsheetReader::Limits& limits)
        : m_doc(orcus::spreadsheet::range_size_t{1048576, 16384})
        , m_view(m_doc)
        , m_limits(limits)
        , m_ods(ods) {
        orcus::spreadsheet::import_factory factory(m_doc, m_view);
        const std::string_view stream(package.constData(), std::size_t(package.size()));
        try {
            if (ods) {
                orcus::orcus_ods reader(&factory);
                reader.read_stream(stream);
            } else {
                orcus::orcus_xlsx reader(&factory);
                reader.read_stream(stream);
            }
            m_doc.recalc_formula_cells();
        } catch (const std::exception& e) {
            const QString what = QString::fromLocal8Bit(e.what());
            // A function the calculation does not know stops the whole model; the caller finds its cell.
            static const QRegularExpression function(QStringLiteral("formula function .*\\(name=([^)]+)\\)"));
            const QRegularExpressionMatch unknown = function.match(what);
            if (unknown.hasMatch())
                throw ESpreadsheet(Reason::Formula, what, {}, {}, unknown.captured(1));
            throw ESpreadsheet(Reason::Damaged, what);
        }
    }

    int sheetCount() const { return int(m_doc.get_sheet_count()); }

    // The sheet the workbook was left on (the first when it names none).
    int activeSheet() const {
        const orcus::spreadsheet::sheet_t index = m_view.get_active_sheet();
        return index < 0 || std::size_t(index) >= m_doc.get_sheet_count() ? 0 : int(index);
    }

    QString sheetName(int index) const {
        const std::string_view name = m_doc.get_sheet_name(orcus::spreadsheet::sheet_t(index));
        return QString::fromUtf8(name.data(), qsizetype(name.size()));
    }

    // The text of one cell; `error` tells whether it is an error value.
    QString cellText(int index, int row, int column, bool& error) {
        const orcus::spreadsheet::sheet* sheet = m_doc.get_sheet(orcus::spreadsheet::sheet_t(index));
        const ixion::abs_address_t at(index, row, column);
        const ixion::model_context& cx = m_doc.get_model_context();
        error = false;
        if (cx.get_celltype(at) == ixion::celltype_t::formula)
            if (const ixion::formula_cell* cell = cx.get_formula_cell(at))
                error =
                    cell->get_result_cache(ixion::formula_result_wait_policy_t::throw_exception).get_type() ==
                    ixion::formula_result::result_type::error;
        return text(cx, *sheet, at);
    }

private:
    // A cell format names its number format by the format's number (a built-in one below 164), and
    // the styles keep the workbook's own formats with their numbers.
    bool isDate(const orcus::spreadsheet::sheet& sheet, const ixion::abs_address_t& at) {
        const std::size_t xf = sheet.get_cell_format(at.row, at.column);
        const auto found = m_dateFormats.find(xf);
        if (found != m_dateFormats.end())
            return found->second;
        const orcus::spreadsheet::styles& styles = m_doc.get_styles();
        if (m_formatCodes.empty())
            for (std::size_t i = 0; i < styles.get_number_format_count(); ++i)
                if (const orcus::spreadsheet::number_format_t* number = styles.get_number_format(i))
                    m_formatCodes.emplace(number->identifier, std::string(number->format_string));
        bool date = false;
        if (const orcus::spreadsheet::cell_format_t* format = styles.get_cell_format(xf)) {
            const auto code = m_formatCodes.find(format->number_format);
            date = IsDateFormat(format->number_format,
                                code != m_formatCodes.end() ? code->second : std::string());
        }
        m_dateFormats.emplace(xf, date);
        return date;
    }

    QString numberText(const orcus::spreadsheet::sheet& sheet, const ixion::abs_address_t& at, double value) {
        if (isDate(sheet, at) && std::isfinite(value) && value > -700000 && value < 3000000) {
            // An .xlsx counts its days as the programs that write it do, 29 February 1900 included;
            // an .ods counts them from 1899-12-30 throughout.
            if (!m_ods)
                return SerialDateText(value, m_doc.get_origin_date().year == 1904);
            const orcus::date_time_t d = sheet.get_date_time(at.row, at.column);
            return DateText(d.year, d.month, d.day, d.hour, d.minute, d.second);
        }
        return SpreadsheetReader::NumberText(value);
    }

    QString text(const ixion::model_context& cx, const orcus::spreadsheet::sheet& sheet,
                 const ixion::abs_address_t& at) {
        switch (cx.get_celltype(at)) {
        case ixion::celltype_t::string: {
            const std::string_view s = cx.get_string_value(at);
            return QString::fromUtf8(s.data(), qsizetype(s.size()));
        }
        case ixion::celltype_t::numeric:
            return numberText(sheet, at, cx.get_numeric_value(at));
        case ixion::celltype_t::boolean:
            return cx.get_boolean_value(at) ? QStringLiteral("1") : QStringLiteral("0");
        case ixion::celltype_t::formula: {
            const ixion::formula_cell* cell = cx.get_formula_cell(at);
            if (!cell)
                return QString();
            const ixion::formula_result result =
                cell->get_result_cache(ixion::formula_result_wait_policy_t::throw_exception);
            switch (result.get_type()) {
            case ixion::formula_result::result_type::value:
                return numberText(sheet, at, result.get_value());
            case ixion::formula_result::result_type::string:
                return QString::fromStdString(result.get_string());
            case ixion::formula_result::result_type::error: {
                const std::string_view name = ixion::get_formula_error_name(result.get_error());
                return QString::fromUtf8(name.data(), qsizetype(name.size()));
            }
            default:
                return QString();
            }
        }
        default:
            return QString();
        }
    }

    orcus::spreadsheet::document m_doc;
    orcus::spreadsheet::view m_view;
    SpreadsheetReader::Limits m_limits;
    bool m_ods = false;
    std::map<std::size_t, bool> m_dateFormats;
    std::map<std::size_t, std::string> m_formatCodes;
};

SpreadsheetModel::SpreadsheetModel(const QByteArray& package, bool ods,
                                   const SpreadsheetReader::Limits& limits)
    : m_model(std::make_unique<Calculated>(package, ods, limits)) {}

SpreadsheetModel::~SpreadsheetModel() = default;

int SpreadsheetModel::sheetCount() const {
    return m_model->sheetCount();
}

int SpreadsheetModel::activeSheet() const {
    return m_model->activeSheet();
}

QString SpreadsheetModel::sheetName(int index) const {
    return m_model->sheetName(index);
}

QString SpreadsheetModel::cellText(int index, int row, int column, bool& error) {
    return m_model->cellText(index, row, column, error);
}

} // namespace cv::spreadsheet
