#pragma once

// The folder where the simulator keeps every job it received: job-NNNN.bin
// (the bytes as they came) and job-NNNN.png (the paper). Numbering goes on
// after the jobs already there, so a restart never overwrites one.

#include "sim/printer/interpretador_esc_pos.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kv::sim::impressora {

class PastaTrabalhos {
public:
    // Creates the folder when missing; std::runtime_error when it cannot.
    explicit PastaTrabalhos(const QString& pasta);

    // Keeps what one connection sent, one job a document (see
    // separar_documentos), and returns a line about each job for the log.
    // std::runtime_error when a file cannot be written.
    QStringList guardar(const QByteArray& conexao);

    QString pasta() const { return pasta_; }

private:
    QString guardar_trabalho(const QByteArray& bytes);

    QString pasta_;
    int proximo_ = 1;
    InterpretadorEscPos interpretador_;
};

} // namespace kv::sim::impressora
