#include "shared/ClientSheet.h"

#include "shared/records/PracticeContact.h"

#include "platform/formats/Formats.h"
#include "platform/printing/FittedFont.h"
#include "platform/table/Table.h"

#include <QFont>
#include <QPen>

namespace shared {

namespace {

// Places texts and lines by design units; texts by their top-left corner.
class SheetPainter
{
public:
    SheetPainter(QPainter &painter, const platform::PrintDesignPage &page)
        : m_painter(painter), m_page(page)
    {
    }

    void setFont(int pointSize, bool bold = false)
    {
        QFont font(QStringLiteral("Verdana"), pointSize);
        font.setBold(bold);
        m_painter.setFont(font);
    }

    // A line that would run past the right margin (a long practice name,
    // say), or past `right` in device pixels when given, is drawn in a
    // smaller size, whole, inside it.
    void text(double x, double y, const QString &text, int right = -1)
    {
        platform::drawFittedText(m_painter, m_page.point(x, y), text, right < 0 ? m_page.x(kRightMargin) : right);
    }

    // A line of the client data, only when the field holds something.
    void field(double x, double y, const QString &caption, const QString &value)
    {
        if (!value.isEmpty())
            text(x, y, caption + value);
    }

    void line(double y)
    {
        m_painter.drawLine(m_page.point(110, y), m_page.point(kRightMargin, y));
    }

    void picture(const QRect &box, const QImage &picture)
    {
        m_painter.drawImage(box, picture.convertToFormat(QImage::Format_RGB32));
    }

private:
    static constexpr double kRightMargin = 2300; // where the rules end
    QPainter &m_painter;
    const platform::PrintDesignPage &m_page;
};

QStringList noteLines(const QString &notes)
{
    QStringList lines = notes.split(u'\n');
    // A memo's last line break starts no line of its own.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

} // namespace

platform::PrintResult printClientSheet(const platform::Table &clientes, const platform::Table &centro,
                                       const QImage &photo, const QString &notes,
                                       const ClientSheetLayout &layout, QWidget *parent)
{
    const auto client = [&clientes](const char *field) { return clientes.asString(QString::fromLatin1(field)); };
    platform::PrintJob job(QStringLiteral("Cliente ") + client("NOM"));
    if (!job.begin(false, parent))
        return job.result();
    const platform::PrintDesignPage page = job.designPage();
    QPainter &painter = job.painter();
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.setBrush(QBrush(Qt::black, Qt::FDiagPattern));
    SheetPainter sheet(painter, page);
    sheet.setFont(9);

    // The header lines share their height with the logo: they end a little
    // before it, so that it never covers them.
    int headerRight = -1;
    if (!layout.logo.isNull()) {
        const QRect logoBox(page.point(2050, 40), job.printerPixels(QSize(250, 150)));
        sheet.picture(logoBox, layout.logo);
        headerRight = logoBox.left() - page.x(20);
    }
    const QStringList header = practiceHeader(PracticeFields(centro), PracticeHeaderForm::ClientSheet);
    sheet.setFont(11, true);
    sheet.text(110, 40, header[0], headerRight);
    sheet.setFont(8);
    sheet.text(110, 110, header[1], headerRight);
    sheet.text(110, 150, header[2], headerRight);
    sheet.line(190);

    if (!photo.isNull() && photo.width() > 0) {
        // Kolvar's height in design units from the proportions, remainder dropped.
        sheet.picture(layout.fixedPhotoBox
                          ? QRect(page.point(110, 250), job.printerPixels(QSize(465, 350)))
                          : page.rect(110, 250, 465, photo.height() * 465 / photo.width()),
                      photo);
    }

    const QDate birth = clientes.asDate(QStringLiteral("DATA"));
    sheet.text(750, 250, QStringLiteral("Codi:  ") + QString::number(clientes.asInteger(QStringLiteral("CODI"))));
    sheet.text(750, 300, QStringLiteral("Nom:    ") + client("NOM"));
    sheet.field(750, 350, QStringLiteral("Calle:  "), client("CARR"));
    sheet.field(750, 400, QStringLiteral("Pob.:  "), client("POB"));
    sheet.field(750, 450, QStringLiteral("Cod.P.:  "), client("CP"));
    sheet.field(750, 500, QStringLiteral("Prov.:  "), client("PRO"));
    sheet.field(750, 550, QStringLiteral("Nif.:  "), client("NIF"));
    sheet.field(1650, 300, QStringLiteral("Telf.:  "), client("TELF"));
    sheet.field(1650, 350, QStringLiteral("Fax.:  "), client("FAX"));
    sheet.field(1650, 400, QStringLiteral("email:  "), client("EMAIL"));
    sheet.field(1650, 450, QStringLiteral("Fecha Nac.:  "), birth.isValid() ? platform::formatDate(birth) : QString());
    sheet.field(1650, 500, QStringLiteral("Sexo: "), client("SEX"));
    sheet.field(1650, 550, QStringLiteral("Grupo Sang.:  "), client("GRUPS"));
    sheet.line(610);

    if (!notes.isEmpty()) {
        sheet.text(110, 630, QStringLiteral("NOTAS:"));
        const QStringList lines = noteLines(notes);
        for (int n = 0; n < lines.size(); ++n)
            sheet.text(110, 680 + 50 * n, lines[n]);
    }
    return job.finish();
}

} // namespace shared
