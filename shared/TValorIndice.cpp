/*
 * Lets the user replace the full-scale value that readings are measured against. The value lives
 * in two places: the settings file, read when the window shows, and the host's reading scale,
 * which takes effect at once. Enter changes only the host and the gauge, while Button1Click()
 * changes the host and the file; both take the number from typedValue(), so neither can pass on a
 * scale below 1.
 */
#include "shared/TValorIndice.h"

#include "platform/chart/Gauge.h"
#include "platform/messages/Messages.h"
#include "platform/settings/IniFile.h"
#include "shared/SharedHost.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shared {

namespace {

const QString kSection = QStringLiteral("Clau");
const QString kKey = QStringLiteral("Val1");

} // namespace

TValorIndice::TValorIndice(SharedHost &host, QWidget *parent)
    : Form(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_host(host)
    , Gauge1(new platform::Gauge(this))
    , Label1(new QLabel(this))
    , Edit1(new QLineEdit(QStringLiteral("100"), this))
    , Button1(new QPushButton(QStringLiteral("Confirmar"), this))
    , Button2(new QPushButton(QStringLiteral("Cancelar"), this))
{
    setWindowTitle(QStringLiteral("Valor Total Indice"));
    setModal(true);
    keepCentredOnScreen();
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setStyle(platform::Gauge::Style::Needle);
    Gauge1->setForegroundColor(Qt::yellow);
    Gauge1->setMinimumSize(260, 140);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    // Enter in the edit tries the value; it must not press a button too.
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    Edit1->installEventFilter(this);

    auto *form = new QFormLayout;
    form->addRow(Label1);
    form->addRow(QStringLiteral("Nuevo Valor:"), Edit1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Gauge1, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TValorIndice::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);
}

bool TValorIndice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit1KeyPress();
            // The key is consumed here, so the dialog does not handle Enter as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Spaces around the number are ignored: " 50 " gives 50. Text such as "12.5" or a number too large
// for an int fails the conversion and gets the general failure message, while 0 or -5 converts but
// is refused with a message that quotes it.
std::optional<int> TValorIndice::typedValue()
{
    bool ok = false;
    const int value = Edit1->text().trimmed().toInt(&ok);
    if (!ok) {
        platform::Messages::failure(this);
        return std::nullopt;
    }
    if (value <= 0) {
        platform::Messages::error(
            QStringLiteral("El valor total debe ser un número entero mayor que 0 "
                           "(con %1 no se puede calcular ninguna lectura).")
                .arg(value),
            this);
        return std::nullopt;
    }
    return value;
}

// The stored text goes to the host as it is, empty when the entry is missing. A value tried with
// Enter but not stored is therefore replaced by the stored one when the window opens again.
void TValorIndice::FormShow()
{
    const QString stored = platform::IniFile(m_host.settingsPath()).readString(kSection, kKey);
    m_host.setReadingScale(stored);
    Label1->setText(QStringLiteral("Valor anterior:") + stored);
}

void TValorIndice::Edit1KeyPress()
{
    const std::optional<int> value = typedValue();
    if (!value)
        return;
    // The typed value becomes both the end of the range and the reading: with 250 the gauge runs
    // from 0 to 250 and points at its end. The change from yellow to red and the beep show that
    // the value is in force.
    Gauge1->setRange(0, *value);
    Gauge1->setValue(*value);
    Gauge1->setForegroundColor(Qt::red);
    m_host.setReadingScale(QString::number(*value));
    QApplication::beep();
}

void TValorIndice::Button1Click()
{
    if (const std::optional<int> value = typedValue()) {
        // The host gets the value before the file is written, so it holds for this run even if the
        // write fails and the error is shown.
        m_host.setReadingScale(QString::number(*value));
        platform::IniFile ini(m_host.settingsPath());
        if (!ini.writeString(kSection, kKey, QString::number(*value)))
            platform::Messages::error(ini.errorString(), this);
    }
    close();
}

} // namespace shared
