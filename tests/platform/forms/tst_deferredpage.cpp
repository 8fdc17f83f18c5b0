#include "platform/forms/DeferredPage.h"

#include "tests/support/TestSupport.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <array>

namespace {

// Tabs whose pages each hold an edit named after the page, counting how
// often each page was made.
struct Tabs
{
    QTabWidget widget;
    std::array<int, 3> made{};

    Tabs()
    {
        for (int i = 0; i < int(made.size()); ++i) {
            auto *page = new platform::DeferredPage([this, i](QWidget *page) {
                ++made[size_t(i)];
                auto *layout = new QVBoxLayout(page);
                auto *edit = new QLineEdit(page);
                edit->setObjectName(QStringLiteral("Edit%1").arg(i));
                layout->addWidget(edit);
            });
            widget.addTab(page, QStringLiteral("Página %1").arg(i));
        }
    }
    QLineEdit *edit(int i) const { return widget.findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(i)); }
};

} // namespace

class TestDeferredPage : public QObject
{
    Q_OBJECT

private slots:
    // Only the page on show is made; another is made when its tab is
    // chosen, shows its controls at once, and is made once.
    void pageMadeWhenFirstShown()
    {
        Tabs tabs;
        tabs.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs.widget));
        QCOMPARE(tabs.made, (std::array<int, 3>{1, 0, 0}));
        QVERIFY(tabs.edit(0)->isVisible());
        QVERIFY(!tabs.edit(2));

        tabs.widget.setCurrentIndex(2);
        QCOMPARE(tabs.made, (std::array<int, 3>{1, 0, 1}));
        QVERIFY(tabs.edit(2)->isVisible());
        QVERIFY(tabs.edit(2)->width() > 0);

        tabs.widget.setCurrentIndex(0);
        tabs.widget.setCurrentIndex(2);
        QCOMPARE(tabs.made, (std::array<int, 3>{1, 0, 1}));
    }

    // Asked for before it is shown, a page is made once; a test finds the
    // controls of pages not made yet.
    void pageMadeWhenAskedFor()
    {
        Tabs tabs;
        auto *page = static_cast<platform::DeferredPage *>(tabs.widget.widget(1));
        QVERIFY(!page->isBuilt());
        page->build();
        page->build();
        QVERIFY(page->isBuilt());
        QCOMPARE(tabs.made, (std::array<int, 3>{1, 1, 0}));
        QVERIFY(tabs.edit(1));

        QCOMPARE(testsupport::child<QLineEdit>(&tabs.widget, "Edit2")->objectName(), QStringLiteral("Edit2"));
        QCOMPARE(tabs.made, (std::array<int, 3>{1, 1, 1}));
    }
};

QTEST_MAIN(TestDeferredPage)
#include "tst_deferredpage.moc"
