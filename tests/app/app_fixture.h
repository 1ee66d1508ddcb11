#pragma once
// A demo shop made by kv-admin in a folder of its own, and the means to run
// the terminal program against it.

#include "data/connection.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace kv::app::test {

// Runs a program of the build's bin folder; fails the test when it cannot
// start or takes more than 30 s.
struct Execucao {
    int codigo = -1;
    bool normal = false; // ended by itself, not by a crash
    QString saida;
    QString erro;
};
Execucao executar(const QString& programa, const QStringList& argumentos, const QString& pasta = {},
                  const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment());

class DemoShop {
public:
    // kv-admin demo in a new temporary folder, or the shop that `montar`
    // sets up there instead (its terminal folder named "terminal", as the
    // demo's).
    explicit DemoShop(const std::function<void(const QString& raiz)>& montar = {});

    QString terminal() const { return dir_.filePath(QStringLiteral("terminal")); }
    QString dados() const { return dir_.filePath(QStringLiteral("dados")); }
    QString raiz() const { return dir_.path(); }

    data::Connection abrir_local() const;
    data::Connection abrir_loja() const;

private:
    QTemporaryDir dir_;
};

// The environment of a scripted run of the terminal: no screen, this
// computer name, closed as soon as the sale screen is ready.
QProcessEnvironment ambiente_terminal(const QString& computador, bool sairQuandoPronto = true);

// kv-fileserver on a free loopback port, serving `pasta` under `nome`, for
// as long as the instance lives.
class ServicoDeArquivos {
public:
    ServicoDeArquivos(const QString& pasta, const QString& nome);
    ~ServicoDeArquivos();
    int porta() const { return porta_; }

private:
    QProcess processo_;
    int porta_ = 0;
};

// Every line of the terminal's logs, oldest first.
QStringList linhas_do_log(const QString& terminal);

} // namespace kv::app::test
