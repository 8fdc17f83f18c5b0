/*
 * Lays out the printed report as a list of sheets holding texts, lines and pictures, then paints
 * them on a print job. The constructor does the whole layout in design units, and print only
 * converts these to device positions, so layout and painting stay apart. Each section is added to
 * the last sheet, and m_sheetHoldsSection tells the next one whether it must begin a new sheet.
 * Long text lines are split before they are counted, using a width test that lineFits can make
 * from the job's printer.
 */
#include "kolvar/elements/ElementsReport.h"

#include "platform/formats/Formats.h"
#include "platform/printing/FittedFont.h"
#include "platform/printing/PrintJob.h"
#include "platform/table/Table.h"
#include "shared/records/PracticeContact.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace kolvar::elements {

namespace {

// Positions and sizes here are design units, turned into device units by PrintDesignPage when the
// sheet is painted.
constexpr int Left = 110;
constexpr int RuleRight = 2300;
constexpr int PictureWidth = 1700;
constexpr int PhotoWidth = 465;
// Just under the rule that closes the client block at 610.
constexpr int TopSlot = 630;
constexpr int BottomSlot = 1900;
constexpr int ContinuedStart = 100;
constexpr int LineStep = 50;
// Lines on the sheet a text section starts on, and on each sheet after it.
constexpr int FirstSheetLines = 52;
// A text of 60 lines puts 52 on its first sheet and 8 on the next. A full further sheet has its
// last line at 100 + 53 * 50 = 2750.
constexpr int FurtherSheetLines = 53;

const QPoint kHeaderAt(Left, 40);
const QPoint kPageNumberAt(2100, 50);
// Where the sheet header ends on a sheet that carries its page number.
constexpr int HeaderBeforeNumber = 2050;

// Indexed by Capture, so the order must be that of the enum.
const char *const kCaptureNames[CaptureCount] = {"IGrafica", "IOrganos", "IElementos", "IHorarios", "IEmociones"};

QFont textFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Verdana"), pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

// The order of the calls is the order in print. The first sheet has to exist before them, as every
// add method writes to the last sheet. The practice's first header line is kept because later
// sheets repeat it.
ElementsReport::ElementsReport(const ReportContent &content, const LineFits &fits)
    : m_content(content), m_fits(fits), m_headerLine(headerLines(content.practice).constFirst())
{
    m_sheets.append(ReportSheet());
    addPractice();
    addClient();
    addPictures(Capture::Grafica, Capture::Organos);
    addPictures(Capture::Elementos, Capture::Horarios);
    addPictures(Capture::Emociones, Capture::Emociones);
    addProfile(content.zodiac);
    addProfile(content.bloodGroup);
    addDiatheses();
}

QString ElementsReport::jobTitle(const QString &clientName)
{
    return QStringLiteral("KOLVAR - ") + clientName;
}

std::optional<QString> ElementsReport::screenTitle(const QString &clientName, int page)
{
    static const char *const suffixes[] = {" Elementos-Graficas",  " Elementos",          " Elementos-Horario",
                                           " Elementos-Emociones", " Elementos-Diatesis", " Elementos-Perfil"};
    // Pages 0 to 5 have a title; a negative or higher number gives none.
    if (page < 0 || page >= int(std::size(suffixes)))
        return std::nullopt;
    return clientName + QString::fromLatin1(suffixes[page]);
}

QStringList ElementsReport::headerLines(const QHash<QString, QString> &practice)
{
    return shared::practiceHeader(shared::PracticeFields(practice), shared::PracticeHeaderForm::ElementsReport);
}

QStringList ElementsReport::practiceFields()
{
    return shared::PracticeFields::names();
}

QStringList ElementsReport::clientFields()
{
    // The names addClient looks up. A field left out here would read as empty there, and most
    // lines are then not printed.
    return {"CODI", "NOM", "CARR", "POB", "CP", "PRO", "NIF", "TELF", "FAX", "EMAIL", "DATA", "SEX", "GRUPS"};
}

QHash<QString, QString> ElementsReport::readFields(platform::Table *table, const QStringList &fields)
{
    QHash<QString, QString> values;
    // Without an open table the result is empty, and each later lookup gives an empty string.
    if (!table || !table->isActive())
        return values;
    for (const QString &field : fields)
        values.insert(field, table->asString(field).trimmed());
    return values;
}

// Scales to the given width and keeps the proportions: 800 by 600 at width 1700 becomes 1700 by
// 1275. The test for an empty picture also prevents a division by zero.
QSize ElementsReport::designSize(QSize picture, int width)
{
    if (picture.isEmpty())
        return {};
    return {width, int(platform::roundHalfEven(double(picture.height()) * width / picture.width()))};
}

// Returns the text line by line as the document wraps it, so the result depends on the width set
// on the document beforehand.
QStringList ElementsReport::shownLines(const QTextDocument &document)
{
    QStringList lines;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        layout->blockBoundingRect(block); // lays the block out for the present width
        const QTextLayout *text = block.layout();
        // A block without laid-out lines still adds one entry, so that paragraph isn't lost from
        // the count.
        if (!text || text->lineCount() == 0) {
            lines << block.text();
            continue;
        }
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            lines << block.text().mid(line.textStart(), line.textLength()).trimmed();
        }
    }
    return lines;
}

void ElementsReport::addText(QPoint at, const QString &text, int pointSize, bool bold)
{
    ReportItem item;
    item.at = at;
    item.text = text;
    item.right = RuleRight;
    item.pointSize = pointSize;
    item.bold = bold;
    m_sheets.last().items << item;
}

void ElementsReport::addHeaderLine()
{
    addText(kHeaderAt, m_headerLine, 11, true);
}

void ElementsReport::addLine(QPoint from, QPoint to)
{
    ReportItem item;
    item.kind = ReportItem::Line;
    item.at = from;
    item.to = to;
    m_sheets.last().items << item;
}

// The picture takes the full width unless it would pass the bottom; then the height is cut to the
// room and the width shrinks with it. A square picture from 630 to 1900 first measures 1700 by
// 1700, then 1270 by 1270. Callers leave out null images.
void ElementsReport::addPicture(const QImage &image, Capture capture, int y, int bottom)
{
    QSize size = designSize(image.size(), PictureWidth);
    if (y + size.height() > bottom) {
        const int height = bottom - y;
        size = {int(platform::roundHalfEven(double(PictureWidth) * height / size.height())), height};
    }
    ReportItem item;
    item.kind = ReportItem::Picture;
    item.at = {Left, y};
    item.size = size;
    item.text = QString::fromLatin1(kCaptureNames[int(capture)]);
    item.image = image;
    m_sheets.last().items << item;
}

// Needs at least three header lines. The first goes through addHeaderLine, so that numberSheet can
// find it by its position.
void ElementsReport::addPractice()
{
    const QStringList lines = headerLines(m_content.practice);
    addHeaderLine();
    addText({Left, 110}, lines[1]);
    addText({Left, 150}, lines[2]);
    addLine({Left, 190}, {RuleRight, 190});
}

void ElementsReport::addClient()
{
    const QImage &photo = m_content.photo;
    if (!photo.isNull()) {
        ReportItem item;
        item.kind = ReportItem::Picture;
        item.at = {Left, 250};
        item.size = designSize(photo.size(), PhotoWidth);
        item.text = QStringLiteral("Image1");
        item.image = photo;
        m_sheets.last().items << item;
    }
    const auto field = [&](const char *name) { return m_content.client.value(QString::fromLatin1(name)); };
    // An empty field leaves its place blank and the lines below don't move up. Code and name are
    // printed even when empty.
    const auto optional = [&](int x, int y, const QString &label, const char *name) {
        if (!field(name).isEmpty())
            addText({x, y}, label + field(name));
    };
    addText({750, 250}, QStringLiteral("Codi:  ") + field("CODI"));
    addText({750, 300}, QStringLiteral("Nom:    ") + field("NOM"));
    optional(750, 350, QStringLiteral("Calle:  "), "CARR");
    optional(750, 400, QStringLiteral("Pob.:  "), "POB");
    optional(750, 450, QStringLiteral("Cod.P.:  "), "CP");
    optional(750, 500, QStringLiteral("Prov.:  "), "PRO");
    optional(750, 550, QStringLiteral("Nif.:  "), "NIF");
    optional(1650, 300, QStringLiteral("Telf.:  "), "TELF");
    optional(1650, 350, QStringLiteral("Fax.:  "), "FAX");
    optional(1650, 400, QStringLiteral("email:  "), "EMAIL");
    optional(1650, 450, QStringLiteral("Fecha Nac.:  "), "DATA");
    optional(1650, 500, QStringLiteral("Sexo: "), "SEX");
    optional(1650, 550, QStringLiteral("Grupo Sang.:  "), "GRUPS");
    addLine({Left, 610}, {RuleRight, 610});
}

// The same capture given twice means a single picture. The first section shown shares the sheet
// with the client data, and each later one begins its own.
void ElementsReport::addPictures(Capture top, Capture bottom)
{
    const QImage &upper = m_content.captures[size_t(top)];
    const QImage &lower = m_content.captures[size_t(bottom)];
    const bool pair = top != bottom;
    // Returns before a sheet is begun, so missing captures leave no empty page.
    if (upper.isNull() && (!pair || lower.isNull()))
        return;
    if (m_sheetHoldsSection)
        beginSheet(true);
    // An upper picture without a lower one may use the page down to its end. A lower one alone
    // keeps its place at BottomSlot.
    const int pageBottom = platform::PrintDesignPage::designHeight;
    const bool lowerShown = pair && !lower.isNull();
    // The upper picture keeps clear of the lower one.
    if (!upper.isNull())
        addPicture(upper, top, TopSlot, lowerShown ? BottomSlot : pageBottom);
    if (lowerShown)
        addPicture(lower, bottom, BottomSlot, pageBottom);
    m_sheetHoldsSection = true;
}

// The header must be added before numberSheet, which shortens the header it finds on the sheet.
void ElementsReport::beginSheet(bool withHeader)
{
    m_sheets.append(ReportSheet());
    if (withHeader)
        addHeaderLine();
    numberSheet();
}

// The counter moves only for sheets that get a number. The first sheet gets one only when a
// profile is the first section on it.
void ElementsReport::numberSheet()
{
    ++m_pageCounter;
    m_sheets.last().pageNumber = m_pageCounter;
    // The header keeps clear of the number.
    for (ReportItem &item : m_sheets.last().items) {
        // The header is known by its kind and its position. Its right limit becomes 2050, which
        // leaves the number at 2100 free.
        if (item.kind == ReportItem::Text && item.at == kHeaderAt)
            item.right = HeaderBeforeNumber;
    }
    addText(kPageNumberAt, QStringLiteral("Página:  ") + QString::number(m_pageCounter));
}

void ElementsReport::addTextSection(const QStringList &lines, int start)
{
    int onSheet = 0;
    int room = FirstSheetLines;
    // The lines are split first, so a long line that becomes three counts as three towards the
    // sheet's room.
    for (const QString &line : fitLines(lines, m_fits)) {
        // Tested before a line is placed, so a text of exactly 52 lines begins no empty sheet
        // after it.
        if (onSheet == room) {
            beginSheet(false);
            start = ContinuedStart;
            onSheet = 0;
            room = FurtherSheetLines;
        }
        // Counted before placing: the first line stands one step below the start, at 150 for a
        // start of 100.
        ++onSheet;
        addText({Left, start + LineStep * onSheet}, line);
    }
}

// No value means no section, but an empty list still takes a sheet and a number.
void ElementsReport::addProfile(const std::optional<QStringList> &lines)
{
    if (!lines)
        return;
    int start = TopSlot;
    if (m_sheetHoldsSection) {
        beginSheet(true);
        start = ContinuedStart;
    } else {
        // With no pictures before it, the profile stands under the client data on the first sheet,
        // which has no number yet.
        numberSheet();
    }
    m_sheetHoldsSection = true;
    addTextSection(*lines, start);
}

void ElementsReport::addDiatheses()
{
    // Each diathesis begins a sheet of its own, even when the first sheet holds no section, and
    // only the first of them repeats the header.
    for (int i = 0; i < m_content.diatheses.size(); ++i) {
        beginSheet(i == 0);
        addTextSection(m_content.diatheses[i], ContinuedStart);
    }
}

// Splits lines that are too wide; without a test they are returned as they are. If ten characters
// fit, "uno dos tres" gives "uno dos" and "tres". An empty line stays as a blank one.
QStringList ElementsReport::fitLines(const QStringList &lines, const LineFits &fits)
{
    if (!fits)
        return lines;
    QStringList fitted;
    for (QString rest : lines) {
        // At least one character is cut off in each round, so the loop ends even when not a single
        // character fits.
        while (!rest.isEmpty() && !fits(rest)) {
            // The longest head that fits, ended at a blank when there is one.
            int cut = 1;
            while (cut < rest.size() && fits(rest.left(cut + 1)))
                ++cut;
            // The search starts at the cut itself, so a word that ends exactly at the limit stays
            // whole. A blank at position 0 doesn't count, as it would give an empty line.
            const int blank = int(rest.lastIndexOf(QLatin1Char(' '), cut));
            if (blank > 0)
                cut = blank;
            fitted << rest.left(cut).trimmed();
            rest = rest.mid(cut).trimmed();
        }
        fitted << rest;
    }
    return fitted;
}

// Measures Verdana 8 on the job's printer, so the text width and the room are both in device
// units. The returned function holds copies and doesn't refer to the job.
ElementsReport::LineFits ElementsReport::lineFits(platform::PrintJob &job)
{
    const platform::PrintDesignPage page = job.designPage();
    const QFontMetrics metrics(textFont(8, false), &job.printer());
    const int room = page.x(RuleRight) - page.x(Left);
    return [metrics, room](const QString &line) { return metrics.horizontalAdvance(line) <= room; };
}

QRect ElementsReport::deviceRect(const ReportItem &item, const platform::PrintDesignPage &page)
{
    switch (item.kind) {
    case ReportItem::Picture:
        return page.rect(item.at.x(), item.at.y(), item.size.width(), item.size.height());
    case ReportItem::Line:
        // The rectangle only carries the two ends: paintSheet draws from its top left to its
        // bottom right, which are exactly these points.
        return {page.point(item.at.x(), item.at.y()), page.point(item.to.x(), item.to.y())};
    case ReportItem::Text:
        break;
    }
    // A text runs from its top-left corner as far as it needs.
    return {page.point(item.at.x(), item.at.y()), QSize(1 << 20, 1 << 20)};
}

void ElementsReport::paintSheet(QPainter &painter, const platform::PrintDesignPage &page, const ReportSheet &sheet)
{
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    for (const ReportItem &item : sheet.items) {
        const QRect place = deviceRect(item, page);
        switch (item.kind) {
        case ReportItem::Text:
            painter.setFont(textFont(item.pointSize, item.bold));
            // A limit of 0 is passed on as 0 and not converted, because the design page could turn
            // it into another number.
            platform::drawFittedText(painter, place.topLeft(), item.text, item.right > 0 ? page.x(item.right) : 0);
            break;
        case ReportItem::Line:
            painter.drawLine(place.topLeft(), place.bottomRight());
            break;
        case ReportItem::Picture:
            painter.drawImage(place, item.image.convertToFormat(QImage::Format_RGB32));
            break;
        }
    }
}

// Leaves the laid-out sheets unchanged, so the same report can be printed more than once.
void ElementsReport::print(platform::PrintJob &job) const
{
    const platform::PrintDesignPage page = job.designPage();
    for (int i = 0; i < m_sheets.size(); ++i) {
        // A new page is asked for only between sheets, which avoids a blank one at the start. If
        // the job refuses, the remaining sheets are dropped.
        if (i > 0 && !job.newPage())
            return;
        paintSheet(job.painter(), page, m_sheets[i]);
    }
}

} // namespace kolvar::elements
