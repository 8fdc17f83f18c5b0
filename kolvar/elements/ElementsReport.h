#pragma once

#include "platform/printing/PrintDesignPage.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QPainter;
class QTextDocument;

namespace platform {
class PrintJob;
class Table;
} // namespace platform

namespace kolvar::elements {

// The pictures the report page captures, in the order they print.
enum class Capture { Grafica, Organos, Elementos, Horarios, Emociones };
inline constexpr int CaptureCount = 5;

// One thing on a sheet, placed in design units.
struct ReportItem
{
    enum Kind { Text, Line, Picture };
    Kind kind = Text;
    QPoint at;   // top-left of a text or picture, start of a line
    QPoint to;   // end of a line
    QSize size;  // of a picture
    QString text; // a text, or the name of a picture ("IOrganos")
    int right = 0; // a text ends left of it, printed smaller when it must
    int pointSize = 8;
    bool bold = false;
    QImage image;
};

struct ReportSheet
{
    int pageNumber = 0; // 0: the sheet prints no number
    QList<ReportItem> items;
};

struct ReportContent
{
    QHash<QString, QString> practice; // Centro by field name, as text
    QHash<QString, QString> client;   // CLIENTES
    QImage photo;                     // the consultation's client photo
    std::array<QImage, CaptureCount> captures;
    // Lines as the text boxes wrap them; unset sections are not printed.
    std::optional<QStringList> zodiac;
    std::optional<QStringList> bloodGroup;
    // The general diathesis text, then each one shown; empty: not printed.
    QList<QStringList> diatheses;
};

// The five-element report laid out on sheets of the design page: practice
// header, client block, captured pictures and text sections with their
// page numbers. No widgets; the window gathers the content.
class ElementsReport
{
public:
    // Whether a text line fits across the sheet.
    using LineFits = std::function<bool(const QString &line)>;

    // Text lines that do not fit are broken further, at blanks where they can be.
    explicit ElementsReport(const ReportContent &content, const LineFits &fits = {});

    const QList<ReportSheet> &sheets() const { return m_sheets; }
    // Draws every sheet on the job, one page each.
    void print(platform::PrintJob &job) const;

    static QString jobTitle(const QString &clientName);
    // The title of a printed screen by the notebook page showing (0 Organos
    // .. 5 Perfil); none for other pages, which keep the title they had.
    static std::optional<QString> screenTitle(const QString &clientName, int page);
    // The three header lines from the practice record.
    static QStringList headerLines(const QHash<QString, QString> &practice);
    static QStringList practiceFields();
    static QStringList clientFields();
    // The fields of the table's current record as text; empty when closed.
    static QHash<QString, QString> readFields(platform::Table *table, const QStringList &fields);
    // A picture `width` design units wide keeps its aspect.
    static QSize designSize(QSize picture, int width);
    // The lines of a text box as it wraps them for its present width.
    static QStringList shownLines(const QTextDocument &document);
    // Where an item lands on the page, in device pixels.
    static QRect deviceRect(const ReportItem &item, const platform::PrintDesignPage &page);
    static void paintSheet(QPainter &painter, const platform::PrintDesignPage &page, const ReportSheet &sheet);
    // Lines measured in the report's text font on the job's printer.
    static LineFits lineFits(platform::PrintJob &job);
    static QStringList fitLines(const QStringList &lines, const LineFits &fits);

private:
    void addText(QPoint at, const QString &text, int pointSize = 8, bool bold = false);
    void addHeaderLine();
    void addLine(QPoint from, QPoint to);
    // A picture 1700 wide at x 110, made smaller when it would pass `bottom`.
    void addPicture(const QImage &image, Capture capture, int y, int bottom);
    void addPractice();
    void addClient();
    void addPictures(Capture top, Capture bottom);
    // A new sheet, with the header line or with only its page number.
    void beginSheet(bool withHeader);
    void numberSheet();
    void addTextSection(const QStringList &lines, int start);
    void addProfile(const std::optional<QStringList> &lines);
    void addDiatheses();

    const ReportContent &m_content; // read while the sheets are laid out, in the constructor
    LineFits m_fits;
    QString m_headerLine;
    QList<ReportSheet> m_sheets;
    int m_pageCounter = 0;
    bool m_sheetHoldsSection = false;
};

} // namespace kolvar::elements
