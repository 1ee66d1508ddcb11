#pragma once
// The blocks several of a sale's documents share: who sold to whom, the
// customer's record, the delivery address and identifiers, and the terms the
// customer signs.

#include "documents/composicao_texto.h"
#include "documents/leitura_documentos.h"
#include "documents/venda_documento.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace kv::documents {

// Where and when the documents are printed, and what the terminal adds.
struct ContextoDocumento {
    QString terminal;  // the computer name
    QDate hoje;
    AjustesDocumentos ajustes;
    QStringList termo_compromisso;  // lines of "termo.txt"
};

// "Terminal..:", "Nro.......:", "Emitido em:" (the time after
// `antes_da_hora`), "Vendedor..:" and "Cliente...:".
void identificacao_venda(ComposicaoTexto& c, const VendaDocumento& venda, const ContextoDocumento& contexto,
                         const QString& antes_da_hora);

// How a document shows the customer's record; each line only when set.
struct FormaRegistroCliente {
    QString entre_endereco_e_numero;
    bool com_cep = false;
    bool com_telefone = false;
    QString rotulo_cnpj;
    QString rotulo_ie;
};

inline const FormaRegistroCliente kRegistroComprovante{QStringLiteral(" "), false, true,
                                                      QStringLiteral("CNPJ / CPF "),
                                                      QStringLiteral("Insc.Estadual / RG ")};
inline const FormaRegistroCliente kRegistroCarne{QStringLiteral(", "), true, false, QStringLiteral("CPF/CNPJ:"),
                                                 QStringLiteral("RG/Insc.Estadual:")};
inline const FormaRegistroCliente kRegistroVale{QStringLiteral(" "), true, false, QStringLiteral("CPF/CNPJ:"),
                                                QStringLiteral("RG/Insc.Estadual:")};

void registro_cliente(ComposicaoTexto& c, const ClienteDocumento& cliente, const FormaRegistroCliente& forma);

// The delivery address, when the sale has one, and the identifiers that are
// set, captioned by the terminal's settings.
void entrega_e_identificadores(ComposicaoTexto& c, const VendaDocumento& venda, const ContextoDocumento& contexto);

// The shop's commitment terms ("termo.txt"), when it has lines, for the
// customer to sign.
void termo_compromisso(ComposicaoTexto& c, const VendaDocumento& venda, const ContextoDocumento& contexto);

// The terminal's own terms lines, when any is set, for the customer to sign.
void termos_do_terminal(ComposicaoTexto& c, const VendaDocumento& venda, const ContextoDocumento& contexto);

} // namespace kv::documents
