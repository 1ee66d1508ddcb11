#pragma once
// Reads what the 80-mm documents print from the shop's tables and the
// terminal's settings. Every value reaches the engine bound.

#include "data/connection.h"
#include "documents/venda_documento.h"
#include "platform/data_folder_files.h"

#include <QList>
#include <QStringList>

#include <array>
#include <optional>

namespace kv::documents {

// The customer `codigo` as the documents print him; `cadastrado` false and
// empty texts when there is no such row.
ClienteDocumento ler_cliente_documento(data::Connection& shared, int codigo);

// The sale `numero` with its customer, salesperson, items, payment lines,
// delivery address and identifiers; nothing when there is no such sale.
std::optional<VendaDocumento> ler_venda_documento(data::Connection& shared, qint64 numero);

QList<ItemEntregaDocumento> ler_itens_entrega(data::Connection& shared, qint64 numero);
QList<ValeDocumento> ler_vales(data::Connection& shared, qint64 numero);
QList<DevolucaoDocumento> ler_devolucoes(data::Connection& shared, qint64 numero);
QList<TituloDocumento> ler_titulos_pagos(data::Connection& shared, qint64 numero);

std::optional<PreVendaDocumento> ler_pre_venda_documento(data::Connection& shared, qint64 numero);

// The terminal's settings the documents follow (`path`).
struct AjustesDocumentos {
    bool codigo_de_barra = false;    // items show the bar code instead of the reference
    std::array<QString, 4> idpdv;    // captions of the sale's identifiers
    QStringList termos_cupom;        // the terms lines that are set, in order
    int perfil_impressora = 0;
    QString impressora;              // the receipt printer
};

AjustesDocumentos ler_ajustes_documentos(data::Connection& local);

// The lines of the shop's commitment terms ("documentos/termo.txt" beside the
// shop's data); none when the file is missing or empty.
QStringList ler_termo_compromisso(const platform::DataFolderFiles& arquivos);

} // namespace kv::documents
