#pragma once
// Closings run by a process of their own, which a test may kill at a chosen
// point or at any moment. The process is this test program started again
// with the task in its environment; it does the task before any case runs
// and ends.

#include <QString>

#include <sys/types.h>

namespace kv::test {

struct TarefaFilho {
    QString banco;   // "sqlite:<file>" or "pg:<conninfo>"
    QString pasta;   // the terminal folder, its working tables made
    // "completa": the lines of venda_completa are in the working tables;
    // "simples": ring up venda_simples before each closing.
    QString venda;
    int vendas = 1;  // how many sales to ring up and close, one after the other
    // "comando:<n>" dies as statement n runs; "commit" dies right after the
    // commit; empty closes normally.
    QString parada;
};

pid_t inicia_filho(const TarefaFilho& tarefa);

// From now on every write to `arquivo`, open in this process, meets a full
// disk (ENOSPC), as /dev/full answers.
void disco_cheio(const QString& arquivo);
// The wait status (waitpid) of the process.
int espera_filho(pid_t pid);

} // namespace kv::test
