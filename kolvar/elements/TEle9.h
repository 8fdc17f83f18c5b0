#pragma once

#include "kolvar/elements/ElementBands.h"
#include "kolvar/elements/PageSource.h"

#include "platform/forms/Form.h"

#include <QImage>
#include <QString>

class QLabel;
class QTabWidget;

namespace kolvar::elements {

class ClockPage;
class DiathesisPage;
class ElementsHost;
class ElementsPage;
class EmotionsPage;
class OrgansPage;
class ProfilePage;
class ReportPage;
class TreatmentPanel;
class TVerMer;

// "Los 5 elementos": one stored reading classified in seven bands and shown
// as organs with a radar chart, element diagrams, organ clocks, emotions,
// diatheses and the client's profile. The window reads the reading, the
// pictures and the settings, keeps the colours, and stores what its pages'
// controls choose; each page paints itself.
class TEle9 : public platform::Form, private PageSource
{
    Q_OBJECT
public:
    enum Page { Organos, Elementos, Horario, Emociones, Diatesis, Perfil, Imprimir };

    explicit TEle9(ElementsHost &host, QWidget *parent = nullptr);

    // Reads the reading (`selectedReading` 1: Tpunt2, 2: Tpunt1) and the
    // pictures, then shows the window modally; a reading or a picture that
    // cannot be read gives its message and the window stays closed.
    void showReading(int selectedReading);
    int selectedReading() const { return SelectedReading; }
    const SideValues &leftValues() const { return m_values.left; }
    const SideValues &rightValues() const { return m_values.right; }
    const ElementColours &colours() const override { return m_colours; }

    void FormShow() override;
    void TabbedNotebook1Click(int page);
    void CheckBox4Click(); // "Plenitud"
    void RadioGroup1Click();
    void RadioGroup3Click();
    void Shape15MouseUp(); // restore the colours
    void CheckBox6Click(); // "Puntos aplicación"
    // "Imprimir seleccionado": captures the checked pages, then prints the report.
    void Button24Click();
    // The pop-up prints of the window's picture.
    void Imprimirpantallaproporcional1Click();
    void Imprimirpantallacompleta1Click();
    TreatmentPanel *treatmentPanel() const;
    TVerMer *VerMer() const { return m_verMer; }

protected:
    void done(int result) override;

private:
    struct Pictures
    {
        QImage organs;
        QImage elements;
        QImage clock;
        QImage emotions;
    };

    const ReadingValues &values() const override { return m_values; }
    // With the fill mode and tolerance of the page "Organos".
    void fill(QImage &picture, QPoint seed, const QColor &colour, int passes) const override;

    bool readPictures(Pictures &pictures);
    ElementSettings applySettings();
    void pickBandColour(Band band);
    void pickSideColour(Side side);
    // The window's picture with a page showing, after that page's own
    // computations for this reading.
    QImage capturePage(Page page);
    void takeCaptures();
    void printScreen(bool proportional);
    bool writeSetting(const QString &section, const QString &key, const QString &value);
    QString settingsPath() const;

    ElementsHost &m_host;
    int SelectedReading = 0;
    ReadingValues m_values;
    ElementColours m_colours;
    Pictures m_pictures; // as read at the showing

    QLabel *DBText1 = nullptr;
    QTabWidget *TabbedNotebook1 = nullptr;
    TVerMer *m_verMer = nullptr;
    OrgansPage *m_organs = nullptr;
    ElementsPage *m_elements = nullptr;
    ClockPage *m_clock = nullptr;
    EmotionsPage *m_emotions = nullptr;
    DiathesisPage *m_diatheses = nullptr;
    ProfilePage *m_profile = nullptr;
    ReportPage *m_report = nullptr;
    QString m_printTitle; // the last print's title, kept by the page "Imprimir"
    QString m_reportOwner; // client and reading the captures were taken for
};

} // namespace kolvar::elements
