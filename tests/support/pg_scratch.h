#pragma once
// A throw-away PostgreSQL database for one test, on the server that the test
// script's pg_virtualenv describes through the PG* environment variables.

#include <QString>

namespace kv::test {

// True when the PG* environment names a server (the test script sets it).
bool postgres_available();

// Creates a database with a unique name on construction and drops it on
// destruction. Connection parameters come from PGHOST, PGPORT, PGUSER and
// PGPASSWORD.
class PgScratch {
public:
    PgScratch();
    ~PgScratch();
    PgScratch(const PgScratch&) = delete;
    PgScratch& operator=(const PgScratch&) = delete;

    QString host() const;
    int port() const;
    QString user() const;
    QString password() const;
    QString database() const { return name_; }
    // libpq-style "host=… port=… user=… password=… dbname=…".
    QString conninfo() const;

private:
    QString name_;
};

} // namespace kv::test

// Skips the current test when no PostgreSQL server is configured.
#define KV_REQUIRE_POSTGRES()                                                   \
    do {                                                                        \
        if (!kv::test::postgres_available())                                     \
            GTEST_SKIP() << "PostgreSQL not configured (PGHOST unset)";         \
    } while (0)
