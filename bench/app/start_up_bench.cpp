// How fast the program shows its first screen and how much memory it holds once idle.
// Each run starts the real program (`pallimora`, loading `data/libapp.so`) under the
// offscreen platform, on a home folder of its own, and reads the moment the first
// screen is painted from its start-up log. Build it optimised to get figures that mean
// something: cmake --build build-release --target bench_app_start_up.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

QProcessEnvironment programEnvironment(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home).filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("korvi.startup.info=true"));
    return env;
}

// Starts the program and returns once its first screen is painted (false when it never
// is within 20 s).
bool startUntilFirstScreen(QProcess &process, const QString &home)
{
    process.setProcessEnvironment(programEnvironment(home));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(KORVI_PALLIMORA), {});
    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000 && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(5);
        output += process.readAll();
        if (output.contains("first screen shown:"))
            return true;
    }
    return false;
}

void stop(QProcess &process)
{
    process.terminate();
    process.waitForFinished(5000);
}

// The resident memory of a process, in bytes.
double residentBytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toDouble() * 1024;
    }
    return 0;
}

// arg 0: a new user's first start (empty home, the welcome screen); 1: a later start of
// a device that has its shop database and account already.
void BM_HostStartToFirstScreen(benchmark::State &state)
{
    QTemporaryDir prepared;
    if (state.range(0) == 1) {
        QProcess first;
        if (!startUntilFirstScreen(first, prepared.path())) {
            state.SkipWithError("the program showed no first screen");
            return;
        }
        stop(first);
    }
    for (auto _ : state) {
        QTemporaryDir fresh;
        const QString home = state.range(0) == 1 ? prepared.path() : fresh.path();
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        const bool shown = startUntilFirstScreen(process, home);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        stop(process);
        if (!shown) {
            state.SkipWithError("the program showed no first screen");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_HostStartToFirstScreen)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The resident memory two seconds after the first screen, the program left alone.
void BM_ResidentMemoryOnceIdle(benchmark::State &state)
{
    double bytes = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        QProcess process;
        if (!startUntilFirstScreen(process, home.path())) {
            state.SkipWithError("the program showed no first screen");
            return;
        }
        QThread::sleep(2);
        bytes = residentBytes(process.processId());
        stop(process);
    }
    state.counters["resident_MB"] = bytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_ResidentMemoryOnceIdle)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
