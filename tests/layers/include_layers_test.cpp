// Each folder of the program includes only what lies below it: core and
// platform at the bottom, then the data module, the log and the window library,
// then the subsystems, and the program on top. The build gives each library the
// headers of what it links and no others; this table says the same in one
// place a reader can check, and catches an upward include in a folder the
// build happens to let through.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>

namespace {

const QStringList kData = {"core", "platform", "data", "data/catalogue", "data/ledger", "data/operators"};
const QStringList kFiscal = {"fiscal/pki", "fiscal/nfe", "fiscal/sefaz", "fiscal/danfce"};

QStringList plus(QStringList base, const QStringList& more)
{
    base += more;
    return base;
}

// {folder, the folders it may include besides itself}. Paths are those of the
// include lines: under src/ for the program, from the repository root for the
// tools and simulators.
const std::map<QString, QStringList>& layers()
{
    static const QStringList sale = plus(kData, {"log", "sale"});
    static const QStringList customers = plus(sale, {"customers", "remote", "documents"});
    static const QStringList documents = plus(kData, {"documents"});
    static const QStringList cash = plus(documents, {"log", "cash"});
    static const QStringList payments = plus(documents, {"log", "payments"});
    static const QStringList closing = plus(plus(customers, cash), {"closing"});
    static const QStringList screens = {"ui", "payments", "payments/screens", "payments/pix", "payments/screens/pix", "sale/screens", "customers/screens", "documents/screens", "cash/screens",
                                        "fiscal/emissao", "fiscal/screens", "remote/screens"};
    static const QStringList presale = plus(closing, {"presale"});
    static const QStringList presaleScreens =
        plus(presale, {"ui", "documents/screens", "presale/screens"});
    static const QStringList program = plus(plus(closing, screens), plus(kFiscal, {"closing/screens", "app/startup",
                                                                                  "purchasing", "presale",
                                                                                  "presale/screens"}));
    static const std::map<QString, QStringList> table = {
        {"core", {}},
        {"platform", {"core"}},
        {"data/catalogue", {"core"}},
        {"data", {"core", "platform", "data/catalogue"}},
        {"data/ledger", {"core", "platform", "data", "data/catalogue"}},
        {"data/operators", {"core", "platform", "data", "data/catalogue"}},
        {"log", {"core", "platform"}},
        {"ui", plus(kData, {"log"})},
        {"fiscal/pki", {"core"}},
        {"fiscal/nfe", {"core", "fiscal/pki"}},
        {"fiscal/sefaz", {"core", "platform", "fiscal/pki", "fiscal/nfe"}},
        {"fiscal/danfce", {"core", "fiscal/pki", "fiscal/nfe"}},
        {"fiscal/emissao", plus(kData, kFiscal)},
        {"fiscal/screens", plus(plus(customers, kFiscal), {"log", "ui", "sale/screens", "customers/screens", "fiscal/emissao"})},
        {"remote", plus(plus(kData, kFiscal), {"log"})},
        {"remote/screens", plus(plus(kData, kFiscal), {"log", "ui", "remote"})},
        {"sale", sale},
        {"sale/screens", plus(sale, {"ui"})},
        {"customers", customers},
        {"customers/screens", plus(customers, {"ui", "sale/screens", "documents/screens"})},
        {"documents", documents},
        {"documents/screens", plus(documents, {"log", "ui"})},
        {"cash", cash},
        {"cash/screens", plus(cash, {"ui", "documents/screens"})},
        {"payments", payments},
        {"payments/screens", plus(payments, {"ui"})},
        {"closing", closing},
        {"purchasing", plus(kData, {"purchasing"})},
        {"payments", {}},
        {"payments/pix", plus(kData, {"log", "payments"})},
        {"payments/screens/pix", plus(documents, {"log", "ui", "payments", "payments/pix"})},
        {"presale", presale},
        {"presale/screens", presaleScreens},
        {"closing/screens", plus(plus(closing, screens), kFiscal)},
        {"app/startup", plus(closing, {"ui"})},
        {"app/princ", program},
        // The demonstration's card client is the simulator, chosen at start.
        {"app/main", plus(program, {"app/princ", "sim/tef"})},
        {"tools/kv-admin/admin", plus(kData, kFiscal)},
        {"tools/kv-admin", {"tools/kv-admin/admin"}},
        {"tools/kv-nfce", plus(kData, plus(kFiscal, {"fiscal/emissao"}))},
        {"tools/kv-fileserver/server", {"core", "platform"}},
        {"tools/kv-fileserver", {"tools/kv-fileserver/server"}},
        // The simulators are written from the published protocols, never from
        // our clients: they include nothing of the program.
        {"sim/common", {}},
        {"sim/sefaz", {"sim/common"}},
        {"sim/sefaz/main", {"sim/sefaz", "sim/common"}},
        {"sim/printer", {}},
        {"sim/printer/main", {"sim/printer"}},
        {"sim/smtp", {}},
        {"sim/smtp/main", {"sim/smtp"}},
        {"sim/psp", {"sim/common"}},
        {"sim/psp/main", {"sim/psp", "sim/common"}},
        // The card client runs inside the terminal: its simulator plays the
        // interface the terminal defines for it, and nothing else.
        {"sim/tef", {"payments"}},
        {"sim/gateway", {"sim/common"}},
        {"sim/gateway/main", {"sim/gateway", "sim/common"}},
        {"sim/lookup", {"sim/common"}},
        {"sim/lookup/main", {"sim/lookup", "sim/common"}},
    };
    return table;
}

struct Include {
    QString file;
    QString folder;
    QString target;
};

QString repository() { return QStringLiteral(KV_SOURCE_DIR); }

// Every quoted include of the program's, tools' and simulators' sources.
QList<Include> includes()
{
    QList<Include> found;
    static const QRegularExpression line(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"),
                                         QRegularExpression::MultilineOption);
    for (const QString& top : {QStringLiteral("src"), QStringLiteral("tools"), QStringLiteral("sim")}) {
        QDirIterator it(repository() + "/" + top, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QString relative = path.mid(repository().size() + 1);
            QString folder = QFileInfo(relative).path();
            if (top == QLatin1String("src"))
                folder = folder.mid(4);
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative.toStdString();
            const QString text = QString::fromUtf8(f.readAll());
            auto m = line.globalMatch(text);
            while (m.hasNext())
                found.append({relative, folder, m.next().captured(1)});
        }
    }
    return found;
}

// The folder an include names: its path without the file name. A bare name
// is the including file's own folder.
QString folder_of(const Include& inc)
{
    const QString path = QFileInfo(inc.target).path();
    return path == QLatin1String(".") ? inc.folder : path;
}

TEST(IncludeLayers, EveryFolderIncludesOnlyWhatLiesBelowIt)
{
    const QList<Include> all = includes();
    ASSERT_GT(all.size(), 100) << "the sources were not found under " << repository().toStdString();
    QSet<QString> unknownFolders;
    for (const Include& inc : all) {
        const auto row = layers().find(inc.folder);
        if (row == layers().end()) {
            unknownFolders.insert(inc.folder);
            continue;
        }
        const QString target = folder_of(inc);
        EXPECT_TRUE(target == inc.folder || row->second.contains(target))
            << inc.file.toStdString() << " includes \"" << inc.target.toStdString() << "\", above or beside "
            << inc.folder.toStdString();
    }
    EXPECT_TRUE(unknownFolders.isEmpty()) << "folders missing from the table: "
                                          << QStringList(unknownFolders.values()).join(", ").toStdString();
}

TEST(IncludeLayers, TheTableAllowsNothingAboveARow)
{
    // A row may only name folders whose own rows are lower: no two folders
    // may each allow the other, or the layers would not be layers.
    for (const auto& [folder, allowed] : layers())
        for (const QString& below : allowed) {
            if (below == folder)
                continue;
            const auto other = layers().find(below);
            if (other != layers().end()) {
                EXPECT_FALSE(other->second.contains(folder))
                    << folder.toStdString() << " and " << below.toStdString() << " allow each other";
            }
        }
}

} // namespace
