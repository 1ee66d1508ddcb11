/*
 * Keeps the run's addresses in a vector with one row per CEP, in the order each CEP was first
 * found.
 */
#include "remote/lista_enderecos.h"

namespace kv::remote {

int ListaEnderecos::incluir(const TEndereco& e)
{
    if (!e.definido)
        return -1;
    // Texts are cut to the table's widths; tipo_logradouro and id_cidade stay empty because
    // TEndereco carries neither.
    const LinhaEndereco linha{e.cep.left(10),       {}, e.logradouro.left(100), e.numero.left(10),
                              e.complemento.left(15), e.bairro.left(40), {},    e.cidade.left(40),
                              e.uf.left(2),           e.latitude.left(15), e.longitude.left(15)};
    // CEPs are compared after the cut, and a repeated CEP replaces its row in place and keeps its
    // index.
    for (std::size_t i = 0; i < linhas_.size(); ++i) {
        if (linhas_[i].cep == linha.cep) {
            linhas_[i] = linha;
            return int(i);
        }
    }
    linhas_.push_back(linha);
    return int(linhas_.size()) - 1;
}

} // namespace kv::remote
