#pragma once
// The fiscal data of what a sale sold: the NCM with its tax classification
// (`cf`) and the product's own settings over the shop's defaults.

#include "data/connection.h"

#include <QString>

namespace kv::fiscal {

inline constexpr char kNcmSemClassificacao[] = "00000000";

struct TDados_NCMs {
    QString ncm;
    QString cest;
    QString cfop;                 // the three digits after the leading "5"
    QString descricao;
    double ibpt_federal = 0, ibpt_estadual = 0, ibpt_municipal = 0, ibpt_total = 0;  // percentages
    QString cst_csosn;            // CST with its origin digit, or CSOSN
    double aliquota_icms_efetiva = 0;
    double reducao_bc_efetiva = 0;
    QString cst_pis_cofins;
    double aliquota_cofins = 0;
    double aliquota_pis = 0;
    double qtde_trib = 0;
    QString un_trib;
};

// The shop's defaults (`confignf`): CFOP and CST/CSOSN of goods without and
// with tax substitution, and the approximate tax rate of an unclassified NCM.
struct PadroesFiscais {
    QString NFCE_sem_ST_Cfop, NFCE_sem_ST_Cst;
    QString NFCE_ST_Cfop, NFCE_ST_Cst;
    double tributos_nacionais = 0;
};

PadroesFiscais ler_padroes_fiscais(data::Connection& loja);

// `dados_fiscais_produto`. A product that is not in `produtos` or is deleted
// has the defaults and the unclassified NCM: it still goes into the document.
TDados_NCMs dados_fiscais_produto(data::Connection& loja, int codigo, const PadroesFiscais& padroes);

// The data of a configured NCM (services and other charges), never a
// product's, even when some product code happens to read the same.
TDados_NCMs dados_fiscais_ncm(data::Connection& loja, const QString& ncm, const PadroesFiscais& padroes);

}  // namespace kv::fiscal
