#pragma once
// The C interface of the card client library, as its integration guide
// publishes it: the functions the terminal calls, the capture record the
// library hands back when it needs data, and the codes they speak. Only what
// this terminal uses is declared.

#include <cstdint>

extern "C" {

using PwByte = std::uint8_t;
using PwWord = std::uint16_t;
using PwInt16 = std::int16_t;
using PwUint32 = std::uint32_t;

// One datum the library asks the application to capture
// (PW_iExecTransac returning PWRET_MOREDATA).
struct PW_GetData {
    PwWord wIdentificador;          // PWINFO_xxx the answer is added under
    PwByte bTipoDeDado;             // PWDAT_xxx
    char szPrompt[84];
    PwByte bNumOpcoesMenu;
    char vszTextoMenu[40][41];
    char vszValorMenu[40][256];
    char szMascaraDeCaptura[41];
    PwByte bTiposEntradaPermitidos; // 1 digits, 2 letters, 3 both, 7 any
    PwByte bTamanhoMinimo;
    PwByte bTamanhoMaximo;
    PwUint32 ulValorMinimo;
    PwUint32 ulValorMaximo;
    PwByte bOcultarDadosDigitados;
    PwByte bValidacaoDado;
    PwByte bAceitaNulo;
    char szValorInicial[41];
    PwByte bTeclasDeAtalho;
    char szMsgValidacao[84];
    char szMsgConfirmacao[84];
    char szMsgDadoMaior[84];
    char szMsgDadoMenor[84];
    PwByte bCapturarDataVencCartao;
    PwUint32 ulTipoEntradaCartao;
    PwByte bItemInicial;
    PwByte bNumeroCapturas;
    char szMsgPrevia[84];
    PwByte bTipoEntradaCodigoBarras;
    PwByte bOmiteMsgAlerta;
    PwByte bIniciaPelaEsquerda;
    PwByte bNotificarCancelamento;
    PwByte bAlinhaPelaDireita;
};

using PwInit = PwInt16 (*)(const char* pszWorkingDir);
using PwEnd = PwInt16 (*)();
using PwNewTransac = PwInt16 (*)(PwByte bOper);
using PwAddParam = PwInt16 (*)(PwWord wParam, const char* pszValue);
using PwExecTransac = PwInt16 (*)(PW_GetData vstParam[], PwInt16* piNumParam);
using PwGetResult = PwInt16 (*)(PwInt16 iInfo, char* pszData, PwUint32 ulDataSize);
using PwConfirmation = PwInt16 (*)(PwUint32 ulResult, const char* pszReqNum, const char* pszLocRef,
                                   const char* pszExtRef, const char* pszVirtMerch, const char* pszAuthSyst);
// The pin-pad steps take the index of their item in the capture vector.
using PwPinPadPasso = PwInt16 (*)(PwWord uiIndex);
using PwPinPadSemIndice = PwInt16 (*)();
using PwPPEventLoop = PwInt16 (*)(char* pszDisplay, PwUint32 ulDisplaySize);

} // extern "C"

namespace kv::payments::pw {

// Return codes.
inline constexpr PwInt16 OK = 0;
inline constexpr PwInt16 MOREDATA = -2497;
inline constexpr PwInt16 DISPLAY = -2495;
inline constexpr PwInt16 NOTHING = -2493;
inline constexpr PwInt16 CANCEL = -2491;
inline constexpr PwInt16 FROMHOSTPENDTRN = -2599;

// Operations (PW_iNewTransac).
inline constexpr PwByte OPER_ADMIN = 0x20;
inline constexpr PwByte OPER_SALE = 0x21;
inline constexpr PwByte OPER_SALEVOID = 0x22;

// Kinds of capture (PW_GetData.bTipoDeDado).
inline constexpr PwByte DAT_MENU = 1;
inline constexpr PwByte DAT_TYPED = 2;
inline constexpr PwByte DAT_CARDINF = 3;
inline constexpr PwByte DAT_PPENTRY = 5;
inline constexpr PwByte DAT_PPENCPIN = 6;
inline constexpr PwByte DAT_CARDOFF = 9;
inline constexpr PwByte DAT_CARDONL = 10;
inline constexpr PwByte DAT_PPCONF = 11;
inline constexpr PwByte DAT_BARCODE = 12;
inline constexpr PwByte DAT_PPREMCRD = 13;
inline constexpr PwByte DAT_PPGENCMD = 14;
inline constexpr PwByte DAT_PPDATAPOSCNF = 16;
inline constexpr PwByte DAT_USERAUTH = 17;
inline constexpr PwByte DAT_DSPCHECKOUT = 18;
inline constexpr PwByte DAT_TSTKEY = 19;
inline constexpr PwByte DAT_DSPQRCODE = 20;

// Data added (PW_iAddParam) or read (PW_iGetResult).
inline constexpr PwWord INFO_AUTNAME = 0x15;
inline constexpr PwWord INFO_AUTVER = 0x16;
inline constexpr PwWord INFO_AUTDEV = 0x17;
inline constexpr PwWord INFO_AUTCAP = 0x24;
inline constexpr PwWord INFO_TOTAMNT = 0x25;
inline constexpr PwWord INFO_CURRENCY = 0x26;
inline constexpr PwWord INFO_CURREXP = 0x27;
inline constexpr PwWord INFO_FISCALREF = 0x28;
inline constexpr PwWord INFO_CARDTYPE = 0x29;
inline constexpr PwWord INFO_PRODUCTNAME = 0x2A;
inline constexpr PwWord INFO_DATETIME = 0x31;
inline constexpr PwWord INFO_REQNUM = 0x32;
inline constexpr PwWord INFO_AUTHSYST = 0x35;
inline constexpr PwWord INFO_VIRTMERCH = 0x36;
inline constexpr PwWord INFO_FINTYPE = 0x3B;
inline constexpr PwWord INFO_INSTALLMENTS = 0x3C;
inline constexpr PwWord INFO_RESULTMSG = 0x42;
inline constexpr PwWord INFO_CNFREQ = 0x43;
inline constexpr PwWord INFO_AUTLOCREF = 0x44;
inline constexpr PwWord INFO_AUTEXTREF = 0x45;
inline constexpr PwWord INFO_AUTHCODE = 0x46;
inline constexpr PwWord INFO_RCPTFULL = 0x52;
inline constexpr PwWord INFO_RCPTMERCH = 0x53;
inline constexpr PwWord INFO_RCPTCHOLDER = 0x54;
inline constexpr PwWord INFO_RCPTCHSHORT = 0x55;
inline constexpr PwWord INFO_TRNORIGDATE = 0x57;
inline constexpr PwWord INFO_TRNORIGNSU = 0x58;
inline constexpr PwWord INFO_TRNORIGAMNT = 0x60;
inline constexpr PwWord INFO_TRNORIGAUTH = 0x62;
inline constexpr PwWord INFO_CARDNAMESTD = 0xC0;
inline constexpr PwWord INFO_AUTHPOSQRCODE = 0xFE;
inline constexpr PwWord INFO_PNDAUTHSYST = 0x1F4A;
inline constexpr PwWord INFO_PNDVIRTMERCH = 0x1F4B;
inline constexpr PwWord INFO_PNDREQNUM = 0x1F4C;
inline constexpr PwWord INFO_PNDAUTLOCREF = 0x1F4D;
inline constexpr PwWord INFO_PNDAUTEXTREF = 0x1F4E;

// Final status of a transaction (PW_iConfirmation).
inline constexpr PwUint32 CNF_CNF_AUTO = 0x00000121;
inline constexpr PwUint32 CNF_REV_MANU_AUT = 0x00003131;

// Capture vector size the guide asks the application to offer.
inline constexpr int kMaxCapturas = 10;

} // namespace kv::payments::pw
