#include "support/pg_scratch.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <stdexcept>

namespace kv::test {
namespace {

QString env(const char* name, const QString& fallback = {})
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? fallback : QString::fromLocal8Bit(v);
}

// Runs one administrative statement on the maintenance database.
void admin(const QString& sql)
{
    static QAtomicInt serial;
    const QString conn = QStringLiteral("kv_pg_admin_%1").arg(serial.fetchAndAddRelaxed(1));
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conn);
        db.setHostName(env("PGHOST", QStringLiteral("localhost")));
        db.setPort(env("PGPORT", QStringLiteral("5432")).toInt());
        db.setUserName(env("PGUSER", QStringLiteral("postgres")));
        db.setPassword(env("PGPASSWORD"));
        db.setDatabaseName(QStringLiteral("postgres"));
        if (!db.open())
            error = db.lastError().text();
        else {
            QSqlQuery q(db);
            if (!q.exec(sql))
                error = q.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
    if (!error.isEmpty())
        throw std::runtime_error((sql + QStringLiteral(": ") + error).toStdString());
}

} // namespace

bool postgres_available()
{
    return !qgetenv("PGHOST").isEmpty() || !qgetenv("PGPORT").isEmpty();
}

PgScratch::PgScratch()
    : name_(QStringLiteral("kvtest_") + QUuid::createUuid().toString(QUuid::Id128).left(16))
{
    admin(QStringLiteral("create database %1").arg(name_));
}

PgScratch::~PgScratch()
{
    try {
        admin(QStringLiteral("drop database if exists %1 with (force)").arg(name_));
    } catch (...) {
        // A test's scratch database that cannot be dropped is left for the
        // virtual cluster to discard when the test run ends.
    }
}

QString PgScratch::host() const { return env("PGHOST", QStringLiteral("localhost")); }
int PgScratch::port() const { return env("PGPORT", QStringLiteral("5432")).toInt(); }
QString PgScratch::user() const { return env("PGUSER", QStringLiteral("postgres")); }
QString PgScratch::password() const { return env("PGPASSWORD"); }

QString PgScratch::conninfo() const
{
    return QStringLiteral("host=%1 port=%2 user=%3 password=%4 dbname=%5")
        .arg(host())
        .arg(port())
        .arg(user(), password(), name_);
}

} // namespace kv::test
