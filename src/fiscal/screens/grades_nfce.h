#pragma once
// The manager's grids: which columns each shows, how a row of `nfce` reads
// and which colours tell its state.

#include "data/row.h"
#include "fiscal/emissao/filtro_nfce.h"
#include "fiscal/emissao/linha_nfce.h"

#include <QColor>
#include <QStringList>

class QTableWidget;
class QWidget;

namespace kv::fiscal {

struct ColunaNfce {
    QString campo;
    QString titulo;
};

// The documents grid; `campos` name its columns in gridnfce.cnf.
const QList<ColunaNfce>& colunas_nfce();

struct CoresLinha {
    QColor fundo;   // invalid: the grid's own
    QColor texto;
};

// Voided grey on white, cancelled on yellow, archived light grey with grey
// text, contingency on a highlight, any other untransmitted row red text.
CoresLinha cores_linha_nfce(const LinhaNfce& linha);

// "Transmitida", "Cancelada", "Inutilizada", "Denegada", "Arquivada",
// "Contingência" or "Não transmitida".
QString situacao_linha_nfce(const LinhaNfce& linha);

QTableWidget* grade_nfce(const char* nome, const QStringList& titulos, QWidget* parent);

// The texts of the documents grid for the rows of a view.
QList<QStringList> textos_nfce(const data::Rows& linhas);

void mostrar_itens(QTableWidget* grade, const data::Rows& itens);
void mostrar_historico(QTableWidget* grade, const data::Rows& eventos);
void mostrar_formas(QTableWidget* grade, const std::vector<FormaNfce>& formas);

}  // namespace kv::fiscal
