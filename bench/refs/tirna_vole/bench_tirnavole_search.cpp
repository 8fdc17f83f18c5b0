// TIRNA_VOLE's whole-word search and description filter at scale.
//
// The search runs over every remedy as the window runs it (the four tables
// read through the engine, each remedy's text composed and searched) and is
// set beside `grep -w -i -c` on the same composed texts, one remedy per
// line, so both count the same remedies: first over the shipped remedies,
// then over a generated corpus of about 10 MB. The filter narrows 50,000
// descriptions. The first search after opening reads every remedy's texts
// through the engine and keeps them; its time, measured on fresh openings,
// is printed apart from the median of the searches after it. The machine
// may be shared: the load average is printed with each part.
//
//   bench_tirnavole_search [runs]     (default 7)

#include "bench/support/Figures.h"
#include "data/Content.h"
#include "data/ShippedTree.h"
#include "data/tirna_vole/TirnaVoleData.h"
#include "platform/table/Table.h"
#include "refs/tirna_vole/DescriptionFilter.h"
#include "refs/tirna_vole/RemedyTables.h"
#include "refs/tirna_vole/TextSearch.h"
#include "refs/tirna_vole/TirnaVoleTables.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tirnavole;
using benchsupport::loadAverage;
using benchsupport::median;

namespace {

[[noreturn]] void stop(const QString &why)
{
    std::fprintf(stderr, "bench_tirnavole_search: %s\n", qPrintable(why));
    std::exit(1);
}

double timeMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}

// The composed text of every remedy, one per line, as grep is given it.
QByteArray corpusOf(RemedyTables &tables)
{
    QByteArray corpus;
    for (const RemedyTables::SearchText &remedy : tables.searchTexts()) {
        QString text = remedy.text;
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        corpus += text.toUtf8() + '\n';
    }
    return corpus;
}

int grepCount(const QString &word, const QString &file)
{
    QProcess grep;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    grep.setProcessEnvironment(env);
    grep.start(QStringLiteral("grep"), {QStringLiteral("-w"), QStringLiteral("-i"), QStringLiteral("-c"), word, file});
    if (!grep.waitForFinished(60000))
        stop(QStringLiteral("grep did not finish"));
    return grep.readAllStandardOutput().trimmed().toInt();
}

// The first search after opening: it reads every remedy's texts, then
// searches them; the opening itself is not timed.
double firstSearchMs(const QString &data, const QString &word, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        RemedyTables tables;
        if (const shared::RecordResult opened = tables.open(data); !opened)
            stop(opened.error);
        QElapsedTimer timer;
        timer.start();
        static_cast<void>(searchRemedies(tables, word));
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}

void compare(const char *label, const QString &data, const QString &folder, int runs)
{
    const std::vector<const char *> words{"sed", "dolor", "miedo", "corazón", "DESEOS", "zzzz"};
    std::vector<double> firstMs; // before the tables below are open: an opening empties the tally
    for (const char *word : words)
        firstMs.push_back(firstSearchMs(data, QString::fromUtf8(word), runs));
    RemedyTables tables;
    if (const shared::RecordResult opened = tables.open(data); !opened)
        stop(opened.error);
    const QString corpusFile = QDir(folder).filePath(QStringLiteral("corpus.txt"));
    QFile file(corpusFile);
    const QByteArray corpus = corpusOf(tables);
    if (!file.open(QIODevice::WriteOnly) || file.write(corpus) != corpus.size())
        stop(file.errorString());
    file.close();
    std::printf("%s: %d remedies, %.1f MB of text (ratios against grep, target 1.5 at most; load %s)\n", label,
                tables.remedies()->recordCount(), corpus.size() / 1e6, loadAverage().constData());
    std::printf("  %-10s %8s %8s %10s %8s %10s %8s %10s\n", "word", "ours", "grep", "first ms", "ratio", "next ms",
                "ratio", "grep ms");
    for (size_t i = 0; i < words.size(); ++i) {
        const char *word = words[i];
        const QString w = QString::fromUtf8(word);
        int ours = 0;
        int theirs = 0;
        const double nextMs = timeMs(runs, [&] { ours = int(searchRemedies(tables, w).size()); });
        const double grepMs = timeMs(runs, [&] { theirs = grepCount(w, corpusFile); });
        std::printf("  %-10s %8d %8d %10.2f %8.2f %10.2f %8.2f %10.2f%s\n", word, ours, theirs, firstMs[i],
                    firstMs[i] / grepMs, nextMs, nextMs / grepMs, grepMs, ours == theirs ? "" : "  (counts differ)");
    }
}

// Appends copies of the shipped remedies under new names until the texts
// reach `bytes`.
void growRemedies(const QString &folder, qint64 bytes)
{
    RemedyTables shipped;
    if (const shared::RecordResult opened = shipped.open(folder); !opened)
        stop(opened.error);
    struct Copy
    {
        QString name, common, memos[4];
    };
    std::vector<Copy> originals;
    qint64 size = 0;
    platform::Table *r = shipped.remedies();
    for (r->first(); !r->eof(); r->next()) {
        Copy c{r->asString("NOM"), r->asString("NOML"), {shipped.memo(0), shipped.memo(1), shipped.memo(2), shipped.memo(3)}};
        for (const QString &m : c.memos)
            size += m.size();
        originals.push_back(c);
    }
    shipped.close();
    std::vector<std::unique_ptr<platform::Table>> tables;
    for (const SymptomKind &kind : SymptomKinds) {
        auto t = std::make_unique<platform::Table>();
        t->setDatabaseName(folder);
        t->setTableName(QString::fromLatin1(kind.table));
        if (!t->open())
            stop(t->errorString());
        tables.push_back(std::move(t));
    }
    for (int round = 1; size < bytes; ++round) {
        for (const Copy &c : originals) {
            const QString name = c.name + QStringLiteral(" %1").arg(round);
            for (size_t kind = 0; kind < tables.size(); ++kind) {
                platform::Table &t = *tables[kind];
                bool ok = t.append() && t.setValue(QString::fromLatin1(Field::Name), name)
                          && t.setValue(QString::fromLatin1(SymptomKinds[kind].memo), c.memos[kind]);
                if (kind == 0)
                    ok = ok && t.setValue(QString::fromLatin1(Field::Description), c.common);
                if (!ok || !t.post())
                    stop(t.errorString());
                size += c.memos[kind].size();
            }
        }
    }
}

void filterBench(const QString &folder, int runs)
{
    // 50,000 descriptions made from the shipped ones.
    QStringList texts;
    QStringList remedies;
    {
        platform::Table source;
        source.setDatabaseName(folder);
        source.setTableName(QStringLiteral("sint_par.dbf"));
        if (!source.open())
            stop(source.errorString());
        for (source.first(); !source.eof(); source.next()) {
            texts << source.asString(QString::fromLatin1(Field::Text));
            remedies << source.asString(QString::fromLatin1(Field::Remedy));
        }
    }
    const QString big = QStringLiteral("sint_gen.dbf");
    QFile::remove(QDir(folder).filePath(big));
    if (QString error; !platform::Table::create(QDir(folder).filePath(big), descriptionFields(), &error))
        stop(error);
    {
        platform::Table t;
        t.setDatabaseName(folder);
        t.setTableName(big);
        if (!t.open())
            stop(t.errorString());
        for (int i = 0; i < 50000; ++i) {
            if (!t.append() || !t.setValue(QString::fromLatin1(Field::Text), texts[i % texts.size()])
                || !t.setValue(QString::fromLatin1(Field::Remedy), remedies[i % texts.size()]) || !t.post())
                stop(t.errorString());
        }
    }
    RemedyTables tables;
    if (const shared::RecordResult opened = tables.open(folder); !opened)
        stop(opened.error);
    if (const shared::RecordResult opened = tables.openDescriptions(1); !opened)
        stop(opened.error);
    std::printf("filter over %d descriptions (target under 50 ms)\n", tables.descriptions()->recordCount());
    for (const char *text : {"Dolor", "dolor", "sed", "zzzz"}) {
        int shown = 0;
        const double ms = timeMs(runs, [&] {
            if (!DescriptionFilter::apply(*tables.descriptions(), QString::fromUtf8(text)))
                stop(tables.descriptions()->errorString());
            shown = tables.descriptions()->recordCount();
        });
        std::printf("  %-8s %6d shown %8.2f ms\n", text, shown, ms);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The generator draws pictures; offscreen, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QTemporaryDir dir;
    if (const QStringList faults = datagen::writeProgram(dir.path(), datagen::writeTirnaVoleData); !faults.isEmpty())
        stop(faults.join(QLatin1Char('\n')));
    const QString data = dir.filePath(QStringLiteral("DatosH"));
    compare("shipped", data, dir.path(), runs);
    growRemedies(data, 10'000'000);
    compare("generated", data, dir.path(), runs);
    filterBench(data, runs);
    return 0;
}
