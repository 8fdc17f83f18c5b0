#pragma once

#include "nivo/AtlasData.h"
#include "nivo/EarReadingRow.h"

#include "platform/forms/Form.h"

#include <QList>
#include <QPageLayout>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;

namespace nivo {

class AtlasHost;
class EarMarkerMap;
class PointSelection;
class RadioGroup;

// The ear-point atlas "NIVO-TEST": the catalogue, the diseases, zones,
// systems and point types drawn on the ear map, without taking a reading.
// With the main window's overlay switch on it shows instead both ears side
// by side with the points of the reading chosen in the consultation, each
// on the ear it was read on. The window prints as it looks and goes to the
// clipboard for the word processor on request from its pop-up menu.
class TAuri2 : public platform::Form
{
    Q_OBJECT
public:
    explicit TAuri2(AtlasHost &host, QWidget *parent = nullptr);

    // The rows of the reading the next overlay draws (the consultation's
    // first chart slot).
    void setOverlayReading(const QList<EarReadingRow> &rows) { m_reading = rows; }

    EarMarkerMap *map() const { return m_map; }
    PointSelection *selection() const { return TabbedNotebook2; }

    void Button7Click();
    void RadioGroup3Click(int item);
    void RadioGroup1Click(int item);
    void ImprimirPantallacompleta1Click();
    void ImrpimirpantallacompletaHorizontal1Click();
    void abri1Click();

    void done(int result) override;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void FormShow() override;
    void FormClose();
    void browse();
    void showOverlay();
    void printScreen(QPageLayout::Orientation orientation);

    AtlasHost &m_host;
    AtlasData m_data;
    QList<EarReadingRow> m_reading;

    QTabWidget *TabbedNotebook1 = nullptr;
    EarMarkerMap *m_map = nullptr;
    RadioGroup *RadioGroup3 = nullptr;
    QFrame *Panel5 = nullptr;
    RadioGroup *RadioGroup1 = nullptr;
    QPushButton *Button7 = nullptr;
    PointSelection *TabbedNotebook2 = nullptr;
    QLabel *Panel4 = nullptr;
    QMenu *PopupMenu2 = nullptr;
};

} // namespace nivo
