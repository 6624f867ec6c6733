#include "platform/TemporaryFiles.h"

#include "platform/ZipPackage.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdlib>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr QLatin1String mark(".weighbridge-temporary-");
constexpr QLatin1String filled("XXXXXX");
// A writer may keep a file of its own beside the one it writes: SQLite its "-journal".
constexpr int besideRoom = 8;
// The part of a temporary name that is not the target's name: a dot before, the mark and Xs after.
constexpr qsizetype markBytes = 1 + mark.size() + filled.size();

// The path as the system resolves it, every link followed; empty where it cannot.
QString realPath(const QString &path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(QFile::encodeName(path).constData(), nullptr),
                                                           &std::free);
    return real ? QFile::decodeName(real.get()) : QString();
}

// A file as the system tells files apart: the same whatever name, link or spelling reaches it.
std::optional<std::pair<dev_t, ino_t>> identityOf(const QString &path)
{
    struct stat status{};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return std::pair{status.st_dev, status.st_ino};
}

// The first bytes of a name, at most `bytes` of them, never a character cut in two.
QString firstBytes(const QString &name, qsizetype bytes)
{
    const QByteArray encoded = QFile::encodeName(name);
    if (encoded.size() <= bytes)
        return name;
    qsizetype cut = qMax<qsizetype>(bytes, 0);
    while (cut > 0 && (encoded[cut] & 0xc0) == 0x80)
        --cut;
    return QFile::decodeName(encoded.left(cut));
}
}

namespace TemporaryFiles {

QString Reached::path() const
{
    if (name.isEmpty())
        return folder;
    return (folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')) + name;
}

Reached reached(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        const QString whole = realPath(path.isEmpty() ? QStringLiteral(".") : path);
        return {whole.isEmpty() ? path : whole, {}};
    }
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
    const QString resolved = realPath(folder);
    return {resolved.isEmpty() ? folder : resolved, name};
}

QList<Reached> reachedThroughLinks(const QString &path)
{
    QList<Reached> chain{reached(path)};
    // As the system gives up on a loop of links.
    while (chain.size() < 40 && !chain.constLast().name.isEmpty()) {
        const Reached &at = chain.constLast();
        QByteArray linked(PATH_MAX, '\0');
        const ssize_t length = ::readlink(QFile::encodeName(at.path()).constData(), linked.data(),
                                          size_t(linked.size()));
        if (length < 0)
            break;
        const QString to = QFile::decodeName(linked.left(length));
        chain << reached(to.startsWith(QLatin1Char('/')) ? to : at.folder + QLatin1Char('/') + to);
    }
    return chain;
}

bool isIn(const Reached &at, const QString &folder)
{
    const auto there = identityOf(folder);
    return there && identityOf(at.folder) == there;
}

bool isAt(const Reached &at, const QString &file)
{
    const auto reached = identityOf(at.path());
    if (reached && identityOf(file) == reached)
        return true;
    const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
    return !at.name.isEmpty() && at.name == file.mid(slash + 1)
        && isIn(at, slash <= 0 ? QStringLiteral("/") : file.left(slash));
}

int longestName(const QString &folder)
{
    const long longest = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return longest > 0 ? int(longest) : 255;
}

QString besideTemplate(const QString &target, int longestPath)
{
    const Reached at = reached(target);
    const QString folder = at.folder.endsWith(QLatin1Char('/')) ? at.folder : at.folder + QLatin1Char('/');
    const qsizetype nameRoom = qMin<qsizetype>(longestName(at.folder), longestPath - QFile::encodeName(folder).size())
        - besideRoom - markBytes;
    return folder + QLatin1Char('.') + firstBytes(at.name, nameRoom) + mark + filled;
}

int longestFolder(int longestPath) { return longestPath - besideRoom - int(markBytes) - 1; }

bool isTemporaryName(const QString &fileName)
{
    static const QRegularExpression name(QRegularExpression::anchoredPattern(
        QStringLiteral("\\..*") + QRegularExpression::escape(mark) + QStringLiteral("[A-Za-z0-9]{6}")));
    return name.match(fileName).hasMatch();
}

Result<void> writeBeside(const QString &target, const std::function<Result<void>(const QString &path)> &write,
                         std::optional<unsigned> mode, int longestPath)
{
    // Where the system puts it: the temporary file beside it, so that the rename stays in one folder.
    const QString landing = reached(target).path();
    QTemporaryFile out(besideTemplate(landing, longestPath));
    if (!out.open())
        return Failure{out.errorString()};
    out.close();
    if (Result<void> written = write(out.fileName()); !written.ok())
        return written;
    out.setAutoRemove(false);
    return replaceFileWith(out.fileName(), landing, mode);
}

Result<void> writeWhole(const QString &target, const QByteArray &bytes)
{
    return writeBeside(target, [&bytes](const QString &path) -> Result<void> {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
            return Failure{out.errorString()};
        return {};
    });
}
}
