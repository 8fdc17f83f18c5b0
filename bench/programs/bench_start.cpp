// Start-up of every program of the suite, from the process start to its
// main window painted the first time, beside bare Qt programs
// (minimal_window, built beside this one): one QMainWindow shown maximised,
// the same with one line of text (the bare window draws none, so the first
// text's fonts and glyphs show apart), and one with the same menus as the
// program's window, shown the same way and at the same size. All run offscreen on one copy of the shipped data,
// every start after the first (the agreement accepted). The rounds
// alternate the programs and the bare windows; the medians, the ratios and
// the machine's load are printed.
//
// Each program is started by its starter (start_kolvar, start_nivo...,
// ProgramRun.h), linked as the program is.
//
//   bench_start [runs] [program...]    (default 15 runs, all programs)

#include "bench/support/Figures.h"
#include "bench/support/FirstPaint.h"
#include "data/ShippedTree.h"
#include "platform/settings/IniFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

// The programs, each started by its starter start_<executable>.
struct Program
{
    const char *name;
    const char *executable;
    const char *settings; // the settings file holding the agreement; none for nullptr
};

const std::vector<Program> &programs()
{
    static const std::vector<Program> list = {
        {"Kolvar", "kolvar", "Reg_Kolvar.INI"},
        {"NIVO", "nivo", "Reg.INI"},
        {"Silvarium", "silvarium", "Reg_Plantas.INI"},
        {"TIRNA_VOLE", "tirna_vole", "Reg_Homeo.INI"},
        {"Petalux", "petalux", "Reg_Flors.INI"},
        {"Ciclomat", "ciclomat", nullptr},
    };
    return list;
}

const Program *programNamed(const QByteArray &name)
{
    for (const Program &program : programs()) {
        if (name == program.name)
            return &program;
    }
    return nullptr;
}

[[noreturn]] void stop(const QString &why)
{
    std::fprintf(stderr, "bench_start: %s\n", qPrintable(why));
    std::exit(1);
}

// Milliseconds from starting the process to its first paint.
double startToPaint(const QString &executable, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    const qint64 begin = benchsupport::monotonicNs();
    process.start(executable, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        stop(QStringLiteral("%1 %2 did not end well:\n%3")
                 .arg(executable, arguments.join(u' '), QString::fromLocal8Bit(process.readAllStandardError())));
    const qint64 painted = benchsupport::paintedAt(process.readAllStandardOutput());
    if (painted < 0)
        stop(QStringLiteral("%1 %2 painted nothing").arg(executable, arguments.join(u' ')));
    return double(painted - begin) / 1e6;
}

void acceptAgreements(const QString &folder)
{
    for (const Program &program : programs()) {
        if (!program.settings)
            continue;
        platform::IniFile ini(QDir(folder).filePath(QString::fromLatin1(program.settings)));
        if (!ini.writeString(QStringLiteral("Clau"), QStringLiteral("Acord"), QStringLiteral("oK")))
            stop(ini.errorString());
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The shipped pictures are drawn with fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int runs = 15;
    std::vector<const Program *> chosen;
    for (int i = 1; i < argc; ++i) {
        if (const Program *program = programNamed(argv[i]))
            chosen.push_back(program);
        else if (QByteArray(argv[i]).toInt() > 0)
            runs = std::max(3, QByteArray(argv[i]).toInt());
        else
            stop(QStringLiteral("no program %1").arg(QString::fromLocal8Bit(argv[i])));
    }
    if (chosen.empty()) {
        for (const Program &program : programs())
            chosen.push_back(&program);
    }

    QTemporaryDir dir;
    {
        datagen::ShippedTree tree(dir.path());
        datagen::writeAll(tree);
        if (!tree.errors().isEmpty())
            stop(tree.errors().join(u'\n'));
    }
    acceptAgreements(dir.path());

    const QDir here(QCoreApplication::applicationDirPath());
    const QString minimal = here.filePath(QStringLiteral("minimal_window"));
    auto starter = [&](const Program *program) {
        return here.filePath(QStringLiteral("start_%1").arg(QLatin1String(program->executable)));
    };
    // A first start of each writes its menus for the bare window beside it
    // (and leaves the settings as every later start finds them).
    std::vector<QString> menus;
    for (const Program *program : chosen) {
        menus.push_back(dir.filePath(QStringLiteral("%1.menus").arg(QLatin1String(program->name))));
        startToPaint(starter(program), {dir.path(), menus.back()});
    }

    const QByteArray loadBefore = benchsupport::loadAverage();
    std::vector<double> bare, label;
    std::vector<std::vector<double>> withMenus(chosen.size()), program(chosen.size());
    for (int run = 0; run < runs; ++run) {
        bare.push_back(startToPaint(minimal, {}));
        label.push_back(startToPaint(minimal, {QStringLiteral("--label")}));
        for (size_t p = 0; p < chosen.size(); ++p) {
            program[p].push_back(startToPaint(starter(chosen[p]), {dir.path()}));
            withMenus[p].push_back(startToPaint(minimal, {QStringLiteral("--menus"), menus[p]}));
        }
    }

    const double bareMedian = benchsupport::median(bare);
    std::printf("start to first painted main window, median of %d alternating runs (offscreen)\n", runs);
    std::printf("load average before %s, after %s\n", loadBefore.constData(), benchsupport::loadAverage().constData());
    std::printf("  %-12s %9s %14s %10s %10s\n", "program", "ms", "same menus ms", "/ menus", "/ bare");
    std::printf("  %-12s %9.1f\n", "bare window", bareMedian);
    const double labelMedian = benchsupport::median(label);
    std::printf("  %-12s %9.1f %39.2fx\n", "bare + text", labelMedian, labelMedian / bareMedian);
    for (size_t p = 0; p < chosen.size(); ++p) {
        const double ms = benchsupport::median(program[p]);
        const double menusMs = benchsupport::median(withMenus[p]);
        std::printf("  %-12s %9.1f %14.1f %9.2fx %9.2fx\n", chosen[p]->name, ms, menusMs, ms / menusMs, ms / bareMedian);
    }
    return 0;
}
