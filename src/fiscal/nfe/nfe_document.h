#pragma once
// The consumer e-invoice (NFC-e, model 65, layout 4.00) as plain data. Field
// names are those of the XML so that the writer, the printed receipt and the
// tax authority's rejections all speak of the same thing. Optional numbers
// are std::optional; optional texts are left empty.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kv::fiscal {

enum class TipoAmbiente { Producao = 1, Homologacao = 2 };
enum class TipoEmissao { Normal = 1, ContingenciaOffline = 9 };

struct Ide {
    int cUF = 0;                  // IBGE code of the issuer's state
    QString cNF;                  // 8 random digits, see random_cnf()
    QString natOp = QStringLiteral("VENDA");
    int mod = 65;
    int serie = 1;
    int nNF = 0;
    QDateTime dhEmi;              // written with its UTC offset
    int tpNF = 1;
    int idDest = 1;
    QString cMunFG;
    QString cMunFGIBS;
    int tpImp = 4;
    TipoEmissao tpEmis = TipoEmissao::Normal;
    TipoAmbiente tp_amb = TipoAmbiente::Homologacao;
    int finNFe = 1;
    int indFinal = 1;
    int indPres = 1;
    std::optional<int> indIntermed = 0;
    int procEmi = 0;
    QString verProc;
    QDateTime dhCont;             // offline contingency only
    QString xJust;                // offline contingency only, 15 to 256 characters
};

struct Endereco {
    QString xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP;
    QString cPais = QStringLiteral("1058");
    QString xPais = QStringLiteral("BRASIL");
    QString fone;
};

struct Emit {
    QString CNPJ;                 // 14 characters, digits or the alphanumeric form
    QString xNome, xFant;
    Endereco enderEmit;
    QString IE, IEST, IM, CNAE;
    int CRT = 1;
};

struct Dest {
    QString CNPJ, CPF, idEstrangeiro;  // exactly one is set
    QString xNome;
    std::optional<Endereco> enderDest;
    int indIEDest = 9;
    QString IE, email;
};

struct Encerrante {
    int nBico = 0;
    std::optional<int> nBomba;
    int nTanque = 0;
    double vEncIni = 0, vEncFin = 0;
};

// Fuel sold at the pump.
struct Combustivel {
    QString cProdANP;             // 9 digits
    QString descANP;
    std::optional<double> pGLP, pGNn, pGNi, vPart;
    QString UFCons;
    std::optional<Encerrante> encerrante;
};

struct Prod {
    QString cProd;
    QString cEAN = QStringLiteral("SEM GTIN");  // see c_ean_from_barcode()
    QString xProd;
    QString NCM;
    QString CEST;
    QString cBenef;
    QString CFOP;
    QString uCom;
    double qCom = 0;
    double vUnCom = 0;
    double vProd = 0;
    QString cEANTrib = QStringLiteral("SEM GTIN");
    QString uTrib;
    double qTrib = 0;
    double vUnTrib = 0;
    double vFrete = 0, vSeg = 0, vDesc = 0, vOutro = 0;  // left out when zero
    int indTot = 1;
    std::optional<Combustivel> comb;
};

// ICMS of one item; the CST (normal regime) or the CSOSN (Simples Nacional)
// picks the group: 00, 20, 40/41/50, 60, 90, 101, 102/103/300/400, 500, 900.
struct Icms {
    int orig = 0;
    QString CST;
    QString CSOSN;
    std::optional<int> modBC;     // 00, 20, 90 and 900 carry the own-operation set when given
    double vBC = 0, pRedBC = 0, pICMS = 0, vICMS = 0;
    std::optional<double> pFCP, vFCP;
    // ST withheld earlier (CST 60, CSOSN 500)
    std::optional<double> vBCSTRet, pST, vICMSSubstituto, vICMSSTRet;
    std::optional<double> pRedBCEfet, vBCEfet, pICMSEfet, vICMSEfet;
    // exemption (CST 20, 40, 90)
    std::optional<double> vICMSDeson;
    std::optional<int> motDesICMS;
    // Simples Nacional credit (101, 900)
    std::optional<double> pCredSN, vCredICMSSN;
};

// PIS or COFINS of one item; the CST picks the group (Aliq, Qtde, NT, Outr).
struct PisCofins {
    QString CST = QStringLiteral("07");
    double vBC = 0, aliquota = 0, valor = 0;
    double qBCProd = 0, vAliqProd = 0;  // CST 03
};

// Selective tax (IS).
struct ImpostoSeletivo {
    QString CSTIS;
    QString cClassTribIS;
    double vBCIS = 0, pIS = 0;
    std::optional<double> pISEspec;
    QString uTrib;                // with qTrib: the specific-rate unit
    double qTrib = 0;
    double vIS = 0;
};

// One of the IBS state, IBS municipal and CBS rate groups.
struct AliquotaIbsCbs {
    double aliquota = 0;
    std::optional<double> pDif, vDif;
    std::optional<double> vDevTrib;
    std::optional<double> pRedAliq, pAliqEfet;
    double valor = 0;
};

// vIBS is not kept: the writer adds the state and municipal values.
struct GrupoIbsCbs {
    double vBC = 0;
    AliquotaIbsCbs ibsUF, ibsMun;
    AliquotaIbsCbs cbs;
};

struct IbsCbs {
    QString CST;
    QString cClassTrib;
    std::optional<GrupoIbsCbs> gIBSCBS;
};

struct Imposto {
    std::optional<double> vTotTrib;
    Icms icms;
    PisCofins pis, cofins;
    std::optional<ImpostoSeletivo> is;
    std::optional<IbsCbs> ibscbs;
};

struct Det {
    Prod prod;
    Imposto imposto;
    QString infAdProd;
    std::optional<double> vItem;
};

struct IcmsTot {
    double vBC = 0, vICMS = 0, vICMSDeson = 0, vFCP = 0, vBCST = 0, vST = 0, vFCPST = 0, vFCPSTRet = 0;
    double vProd = 0, vFrete = 0, vSeg = 0, vDesc = 0, vII = 0, vIPI = 0, vIPIDevol = 0;
    double vPIS = 0, vCOFINS = 0, vOutro = 0, vNF = 0;
    std::optional<double> vTotTrib;
};

struct TotalIbsCbsUf {
    double vDif = 0, vDevTrib = 0, valor = 0;
};

struct IbsCbsTot {
    double vBCIBSCBS = 0;
    TotalIbsCbsUf ibsUF, ibsMun;
    double vIBS = 0;
    double vCredPresIBS = 0, vCredPresCondSusIBS = 0;
    TotalIbsCbsUf cbs;
    double vCredPresCBS = 0, vCredPresCondSusCBS = 0;
};

struct Total {
    IcmsTot icmsTot;
    std::optional<double> vIS;
    std::optional<IbsCbsTot> ibsCbsTot;
    std::optional<double> vNFTot;
};

struct Transporta {
    QString CNPJ, CPF, xNome, IE, xEnder, xMun, UF;
};

struct Transp {
    int modFrete = 9;
    std::optional<Transporta> transporta;
};

// Card or electronic payment data (cards, PIX and other instant payments).
struct Card {
    int tpIntegra = 2;            // 1 integrated with the terminal, 2 not
    QString CNPJ;                 // acquirer or payment institution
    QString tBand;
    QString cAut;
    QString CNPJReceb;
    QString idTermPag;
};

struct DetPag {
    std::optional<int> indPag;
    QString tPag;                 // two digits: 01 cash, 03 credit, 04 debit, 17 PIX...
    QString xPag;                 // required when tPag is 99
    double vPag = 0;
    std::optional<QDate> dPag;
    QString CNPJPag, UFPag;
    std::optional<Card> card;
};

struct Pag {
    std::vector<DetPag> detPag;
    std::optional<double> vTroco;
};

struct ObsCampo {
    QString xCampo;
    QString xTexto;
};

struct InfAdic {
    QString infAdFisco;
    QString infCpl;
    std::vector<ObsCampo> obsCont;
    std::vector<ObsCampo> obsFisco;
};

struct InfRespTec {
    QString CNPJ, xContato, email, fone;
    QString idCSRT;               // with CSRT: the hashCSRT is derived from them and the key
    QString CSRT;
};

struct NFe {
    Ide ide;
    Emit emitente;                // <emit> ("emit" is a Qt keyword)
    std::optional<Dest> dest;
    QStringList autXML;           // CPF (11 digits) or CNPJ (14 characters)
    std::vector<Det> det;
    Total total;
    Transp transp;
    Pag pag;
    InfAdic infAdic;
    std::optional<InfRespTec> infRespTec;
};

}  // namespace kv::fiscal
