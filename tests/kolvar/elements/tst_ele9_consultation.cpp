#include "tests/kolvar/GridClicks.h"
#include "tests/support/TestSupport.h"

#include "kolvar/KolvarContext.h"
#include "kolvar/KolvarSettings.h"
#include "kolvar/KolvarTables.h"
#include "kolvar/TBases.h"
#include "kolvar/Tconsulta5.h"
#include "kolvar/elements/TEle9.h"
#include "kolvar/elements/TVerMer.h"
#include "kolvar/elements/TreatmentMethods.h"

#include "platform/messages/Messages.h"
#include "platform/table/Table.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

using namespace kolvar;

// The practitioner's road to the analysis on the shipped program: a client
// and a stored reading chosen in the consultation, "5 elementos", every page.
class TestEle9Consultation : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::ProgramFolder> m_folder;
    std::unique_ptr<KolvarContext> m_context;
    std::unique_ptr<platform::MessageScript> m_messages;

private slots:
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>(testsupport::ProgramFolder::Contents::Shipped);
        QVERIFY2(m_folder->isReady(), qPrintable(m_folder->whyNot()));
        const KolvarSettings settings(m_folder->path());
        QList<QVariantMap> rows;
        // Row n holds 20 + 5n: the left hand low, the right foot high.
        for (int row = 0; row < ReadingPointCount; ++row) {
            rows << QVariantMap{{Field::ClientCode, 901}, {Field::Reading, 500}, {Field::Date, QDate(2024, 6, 1)},
                                {Field::Time, "09:05:03"}, {Field::PointName, QString::number(row)},
                                {Field::Value, 20 + 5 * row}, {Field::Kind, int(ReadingKind::Ryodoraku)}};
        }
        QString error;
        QVERIFY2(testsupport::fillTable(settings.dataFolder(), TableName::Tclient, rows, &error), qPrintable(error));
        QVERIFY2(testsupport::fillTable(settings.dataFolder(), TableName::Clientes,
                                        {{{"CODI", 901}, {"NOM", "ZOE ELEMENTOS"}, {"SEX", "M"}}}, &error),
                 qPrintable(error));
        m_messages = std::make_unique<platform::MessageScript>();
        m_context = std::make_unique<KolvarContext>(m_folder->path());
        QVERIFY(m_context->Bases()->connectDatabase(m_context->Settings()->dataFolder()));
        QVERIFY(m_context->Bases()->practice()->open());
    }

    void cleanup()
    {
        m_context.reset();
        m_messages.reset();
        m_folder.reset();
    }

    void fiveElementsOnTheLoadedReading()
    {
        Tconsulta5 *consulta = m_context->consulta5();
        consulta->show();
        QVERIFY(QTest::qWaitForWindowExposed(consulta));
        auto *edit = testsupport::child<QLineEdit>(consulta, "Edit1");
        edit->setText(QStringLiteral("ZOE ELEMENTOS"));
        QTest::keyClick(edit, Qt::Key_Return);
        auto *grid = testsupport::child<QTableView>(consulta, "DBGrid1");
        kolvartest::clickRow(grid, grid->currentIndex().row());
        kolvartest::doubleClickRow(testsupport::child<QListWidget>(consulta, "ListBox1"), 0);
        QCOMPARE(consulta->currentReading(), 1);

        elements::TEle9 *ele9 = m_context->Ele9();
        bool walked = false;
        QTimer::singleShot(0, ele9, [&] {
            QVERIFY(ele9->isVisible());
            QCOMPARE(testsupport::child<QLabel>(ele9, "DBText1")->text().trimmed(), QStringLiteral("ZOE ELEMENTOS"));
            // Left hand rows 1-6: 20 to 45; right foot rows 19-24 go to the
            // slots 7, 8, 12, 11, 10, 9.
            QCOMPARE(ele9->leftValues()[0], 20);
            QCOMPARE(ele9->rightValues()[6], 110);
            QCOMPARE(ele9->rightValues()[11], 120);
            QCOMPARE(ele9->rightValues()[8], 135);
            QVERIFY(testsupport::child<QTextEdit>(ele9, "REdit1")->toPlainText().startsWith(
                QStringLiteral("izq. - Pulmón: 20 (V)")));
            QTabBar *tabs = testsupport::child<QTabWidget>(ele9, "TabbedNotebook1")->tabBar();
            const char *const shots[] = {"ele9-organos", "ele9-elementos", "ele9-horario", "ele9-emociones",
                                         "ele9-diatesis", "ele9-perfil", "ele9-imprimir"};
            for (int page = 0; page < tabs->count(); ++page) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
                testsupport::saveShot(ele9, QString::fromLatin1(shots[page]));
            }
            QCOMPARE(testsupport::child<QLabel>(ele9, "Ple1")->text(), QStringLiteral("Meridiano en Plenitud: Bazo-Pancreas"));
            QTest::mouseClick(testsupport::child<QPushButton>(ele9, "Button10"), Qt::LeftButton);

            // The treatment points of each method, and one point opened.
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(elements::TEle9::Elementos).center());
            testsupport::child<QCheckBox>(ele9, "CheckBox6")->click();
            for (int method = 0; method < elements::MethodCount; ++method) {
                QTest::mouseClick(testsupport::child<QRadioButton>(ele9, qPrintable(QStringLiteral("RadioGroup2%1").arg(method))),
                                  Qt::LeftButton);
                if (method == 2 || method == 5 || method == 8)
                    testsupport::saveShot(ele9, QStringLiteral("ele9-metodo%1").arg(method));
            }
            // All right foot values are above 60 but not the hands: method 8
            // marks nothing; method 2 marks the right BP's son, P.
            QTest::mouseClick(testsupport::child<QRadioButton>(ele9, "RadioGroup22"), Qt::LeftButton);
            auto *label = testsupport::child<QLabel>(ele9, "dt_Me3");
            QVERIFY(label->isVisible());
            elements::TVerMer *point = ele9->VerMer();
            bool pointShown = false;
            QTimer::singleShot(0, point, [&] {
                pointShown = point->isVisible();
                testsupport::saveShot(point, QStringLiteral("ele9-punto"));
                QTest::mouseClick(testsupport::child<QPushButton>(point, "Button1"), Qt::LeftButton);
            });
            QTest::mouseClick(label, Qt::LeftButton);
            QVERIFY(pointShown);
            QCOMPARE(point->PointSide, QStringLiteral("D"));
            walked = true;
            QTest::mouseClick(testsupport::child<QPushButton>(ele9, "Button1"), Qt::LeftButton); // "Salir"
        });
        QTest::mouseClick(testsupport::child<QPushButton>(consulta, "Button4"), Qt::LeftButton);
        QVERIFY(walked);
        QVERIFY(!ele9->isVisible());
        QCOMPARE(ele9->selectedReading(), 1);
        // The client has no blood group.
        QCOMPARE(m_messages->texts(), QStringList{"Insertar Datos en Grupo sanguíneo (Datos Consultante)!!"});
    }
};

QTEST_MAIN(TestEle9Consultation)
#include "tst_ele9_consultation.moc"
