#pragma once
// The terminal fixture with the tables the cash register writes, three
// operators, and helpers to read rows back.

#include "data/connection.h"

#include "support/terminal_test.h"

#include <QFile>
#include <QStringList>

namespace kv::test {

class CashTest : public TerminalTest {
protected:
    CashTest() : TerminalTest(QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15))) {}

    void SetUp() override
    {
        TerminalTest::SetUp();
        create_shop_tables({"pdv", "pdv1", "pdv2", "caixa", "despesas", "formas", "sistema", "confignf", "cupom", "cr",
                          "ficha", "cliente"});
        db().exec("insert into sistema (codigo,movimento,contacaixa,contasangria,ccvenda,cccaixa,ccdespesas) "
                  "values (1,100,3,4,5,6,7)");
        db().exec("insert into funcion (codigo,nome,codenome,senha) values "
                  "(7,'ANA','ANA','a1'),(8,'BRUNO','BRUNO','b2'),(9,'CARLA','CARLA','c3')");
        // Everyone may log in; only BRUNO authorises large supplies.
        db().exec("insert into acessos (codigo,acesso) values (7,211),(8,211),(9,211),(8,217)");
    }

    // The terminal's daily log, line by line, without the fixed prefix up to
    // the event text.
    QStringList log_texts() const
    {
        QFile file(log.arquivo_do_dia());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList texts;
        const QString prefix = QStringLiteral(":") + host.computer_name() + QStringLiteral(":");
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QString rest = line.mid(line.indexOf(prefix) + prefix.size());
            texts << rest.left(rest.lastIndexOf(':'));
        }
        return texts;
    }

    // From the n-th insert into the table on (counting the rows it already
    // holds), the engine refuses the row.
    void fail_inserts_from(const QString& table, int n)
    {
        QStringList statements;
        const QString condition = QStringLiteral("(select count(*) from %1) >= %2").arg(table).arg(n - 1);
        if (db().engine() == data::Engine::SQLite) {
            statements << QStringLiteral("create trigger falha_%1 before insert on %1 when %2 "
                                         "begin select raise(abort, 'falha injetada'); end")
                              .arg(table, condition);
        } else {
            statements << QStringLiteral("create function falha_%1() returns trigger language plpgsql as $$ "
                                         "begin if %2 then raise exception 'falha injetada'; end if; "
                                         "return new; end $$")
                              .arg(table, condition)
                       << QStringLiteral("create trigger falha_%1 before insert on %1 for each row "
                                         "execute function falha_%1()")
                              .arg(table);
        }
        for (const QString& statement : statements)
            db().exec(statement);
    }

    int count(const QString& sql, const QVariantList& binds = {}) { return db().scalar(sql, binds).toInt(); }
};

} // namespace kv::test
