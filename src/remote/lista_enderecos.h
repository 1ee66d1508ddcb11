#pragma once
// The addresses found during the run (`tblendereco`): each successful
// address lookup adds its address, so that the address list shows what was
// found and an address looked up once can be chosen again.

#include "remote/consultas_cadastro.h"

#include <QString>

#include <vector>

namespace kv::remote {

// A row of `tblendereco`, texts cut to the table's widths.
struct LinhaEndereco {
    QString cep;              // 10
    QString tipo_logradouro;  // 30
    QString endereco;         // 100
    QString nro;              // 10
    QString complemento;      // 15
    QString bairro;           // 40
    QString id_cidade;        // 12
    QString cidade;           // 40
    QString uf;               // 2
    QString latitude;         // 15
    QString longitude;        // 15
};

class ListaEnderecos {
public:
    // Adds a found address, or refreshes the row of the same CEP; the index
    // of its row. An address not `definido` is not added: -1.
    int incluir(const TEndereco& endereco);

    const std::vector<LinhaEndereco>& linhas() const { return linhas_; }

private:
    std::vector<LinhaEndereco> linhas_;
};

} // namespace kv::remote
