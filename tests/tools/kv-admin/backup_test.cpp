/*
 * Tests the admin backup and restore of a shop on SQLite and on PostgreSQL. A copy taken while a
 * sale is being closed holds only committed sales, copies are unreadable to group and others, and
 * a restore is refused while the data is in use or when the source is not a shop. Each case builds
 * its shop with the admin's own init functions.
 */
#include "data/connection.h"
#include "data/transaction.h"
#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/backup.h"
#include "tools/kv-admin/admin/shop_init.h"
#include "support/pg_scratch.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace kv::admin {
namespace {

using S = QString;

// A closed sale: the receipt, its items and its payment.
void write_sale(data::Connection& shop, int numero)
{
    // Each sale numero is worth 10 × numero, so sales 1 to 3 give totals 10, 20 and 30, with one
    // item and one cash payment each.
    shop.exec(S("insert into cupom (numero, total) values (?, ?)"), {numero, 10.0 * numero});
    shop.exec(S("insert into cupom1 (numero, codigo, qtde, valor) values (?, 1, 1, ?)"), {numero, 10.0 * numero});
    shop.exec(S("insert into cupom2 (numero, valor, forma) values (?, ?, 'DINHEIRO')"), {numero, 10.0 * numero});
}

TEST(Backup, TakenDuringAClosingRestoresOnlyWholeSales)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(S("dados"));
    const QString copy = dir.filePath(S("backup.db"));
    init_shop_dir(data, false);
    {
        data::Connection counter = open_shop_dir(data);
        for (int numero = 1; numero <= 3; ++numero)
            write_sale(counter, numero);

        // A terminal in the middle of closing sale 4: receipt and items
        // written, the payment not yet.
        data::Transaction closing(counter, data::Transaction::Mode::Immediate);
        // Inside the open immediate transaction sale 4 has a receipt and items only; the backup
        // below must not see them.
        counter.exec(S("insert into cupom (numero, total) values (4, 40)"));
        counter.exec(S("insert into cupom1 (numero, codigo, qtde, valor) values (4, 1, 1, 40)"));
        backup_shop_dir(data, copy);
        EXPECT_THROW(backup_shop_dir(data, copy), AdminError);  // never over another backup
        counter.exec(S("insert into cupom2 (numero, valor, forma) values (4, 40, 'DINHEIRO')"));
        closing.commit();
    }
    // No read bit for group or others may be set on the copy.
    EXPECT_EQ(QFileInfo(copy).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    ASSERT_TRUE(last_backup(data).has_value());

    {
        // Another program with the data open: kv-admin waiting for a
        // password it reads after opening the shop.
        QProcess holder;
        holder.start(QStringLiteral(KV_BIN_DIR "/kv-admin"), {"operator", "add", "--dir", data, "--nome", "X",
                                                              "--usuario", "X", "--papel", "caixa"});
        ASSERT_TRUE(holder.waitForStarted());
        // Polls for up to 50 × 100 ms = 5 s until the child process has the shop open.
        for (int i = 0; i < 50 && !shop_dir_in_use(data); ++i)
            QThread::msleep(100);
        EXPECT_TRUE(shop_dir_in_use(data));
        EXPECT_THROW(restore_shop_dir(data, copy), AdminError);
        // Closing standard input gives the holder end of input where it waits for a password, so
        // it exits and lets the shop go.
        holder.closeWriteChannel();
        holder.waitForFinished();
    }
    EXPECT_FALSE(shop_dir_in_use(data));
    // The restore returns the path where the data it replaced was kept.
    const QString kept = restore_shop_dir(data, copy);
    EXPECT_TRUE(QFileInfo::exists(kept));
    data::Connection restored = open_shop_dir(data);
    EXPECT_EQ(restored.scalar(S("select count(*) from cupom")).toInt(), 3);
    // A sale counts as whole only with both items and a payment; all 3 restored receipts must be
    // whole.
    const int whole = restored
                          .scalar(S("select count(*) from cupom c where exists (select 1 from cupom1 i where "
                                    "i.numero=c.numero) and exists (select 1 from cupom2 p where p.numero=c.numero)"))
                          .toInt();
    EXPECT_EQ(whole, 3);
    EXPECT_EQ(restored.scalar(S("select count(*) from cupom1 where numero=4")).toInt(), 0);
    // The kept file was taken after sale 4 was committed, so it holds 4 payments.
    data::Connection before = data::Connection::open_sqlite(kept);
    EXPECT_EQ(before.scalar(S("select count(*) from cupom2")).toInt(), 4);
}

TEST(Backup, ARestoreRefusesWhatIsNotAShop)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(S("dados"));
    init_shop_dir(data, false);
    const QString other = dir.filePath(S("outro.db"));
    data::SqliteOptions create;
    create.mustExist = false;
    // A database with an unrelated table, and below it a file that does not exist, must both be
    // refused, leaving the shop's database in place.
    data::Connection::open_sqlite(other, create).exec(S("create table x (a integer)"));
    EXPECT_THROW(restore_shop_dir(data, other), AdminError);
    EXPECT_THROW(restore_shop_dir(data, dir.filePath(S("nada.db"))), AdminError);
    EXPECT_TRUE(QFileInfo::exists(shop_database_file(data)));
}

TEST(BackupOnPostgres, ARestorePutsBackWhatTheDumpHeldOnceNoTerminalIsConnected)
{
    KV_REQUIRE_POSTGRES();
    test::PgScratch server;
    // As a shop gives it: the password comes from PGPASSWORD, never from
    // the command lines of pg_dump and pg_restore.
    const QString conninfo =
        S("host=%1 port=%2 user=%3 dbname=%4").arg(server.host()).arg(server.port()).arg(server.user(), server.database());
    QTemporaryDir dir;
    const QString copy = dir.filePath(S("loja.dump"));
    init_shop_postgres(conninfo, false);
    {
        data::Connection counter = data::Connection::open_postgres(conninfo);
        for (int numero = 1; numero <= 3; ++numero)
            write_sale(counter, numero);
    }
    backup_shop_postgres(conninfo, copy);
    EXPECT_EQ(QFileInfo(copy).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());

    // Held in an optional so the connection can be closed before the second restore; while it is
    // open the restore is refused.
    std::optional<data::Connection> terminal = data::Connection::open_postgres(conninfo);
    write_sale(*terminal, 4);
    EXPECT_THROW(restore_shop_postgres(conninfo, copy), AdminError);
    EXPECT_EQ(terminal->scalar(S("select count(*) from cupom")).toInt(), 4) << "a refused restore changes nothing";
    terminal.reset();

    // With no other connection the dump's 3 sales come back and the fourth is gone.
    restore_shop_postgres(conninfo, copy);
    data::Connection restored = data::Connection::open_postgres(conninfo);
    EXPECT_EQ(restored.scalar(S("select count(*) from cupom")).toInt(), 3);
    EXPECT_EQ(restored.scalar(S("select count(*) from cupom2")).toInt(), 3);
}

} // namespace
} // namespace kv::admin
