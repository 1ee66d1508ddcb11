#pragma once
// What the customer alert window shows: the register data, the contacts
// (`cliente1`) and the customer's note, the text file "obscli_" + code +
// ".txt" in the folder "documentos" of the shop's data folder.

#include "data/connection.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kv::customers {

struct ContatoCliente {
    QString nome;
    QString descricao;
    QString telefone;
    QString email;
};

struct FichaCliente {
    int codigo = 0;
    QString nome;
    QString fantasia;
    QString cnpj;
    QString ie;
    QString endereco;
    QString numero;
    QString complemento;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;
    QString fone;
    QString email;
    QString contato;
    bool alerta = false;  // the window is to be shown when the customer is chosen
    QList<ContatoCliente> contatos;
    QString observacao;
};

// The note's path inside the data folder.
QString caminho_observacao(int codigo);

// A file of the data folder on this machine; empty when it is missing or
// unreadable.
QByteArray ler_arquivo_local(const QString& pastaDados, const QString& caminho);

// Nothing when no customer has that code. `ler_arquivo` reads a file of the
// data folder by its path inside it.
std::optional<FichaCliente> ficha_cliente(data::Connection& shared, int codigo,
                                          const std::function<QByteArray(const QString&)>& ler_arquivo);

} // namespace kv::customers
