/*
 * Checks the printed summary of a closed shift: a header with the print moment, the operator and
 * the opening, then one line per payment form. Asking for details keeps the same 15 lines and
 * appends the operation lines and the other-operations total.
 */
#include "cash/impressao_resumo_turno.h"

#include <gtest/gtest.h>

namespace {

kv::cash::ResumoTurno resumo()
{
    kv::cash::ResumoTurno r;
    r.encontrado = true;
    r.codigo = 8;
    r.nome = "BRUNO";
    r.dti = QDate(2026, 3, 1);
    r.hi = QTime(8, 0);
    // In print this form name is cut to its first 20 characters, and each value is right-aligned,
    // so both form lines come out 38 characters long.
    r.formas = {{"DINHEIRO", 1234.5}, {"CHEQUE PRE DATADO PARA 30 DIAS", -30}};
    r.operacoes = {{5, "SUPRIMENTO", 1234.5}, {21, "SANGRIA", -30}};
    r.totais.saldo = 1204.5;
    r.totais.outras = 1204.5;
    return r;
}

TEST(ClosedShiftPrint, PerFormSectionAndOptionalDetails)
{
    const QDateTime momento(QDate(2026, 3, 14), QTime(9, 30, 15));
    const QStringList curto = kv::cash::resumo40_turno_fechado(resumo(), false, momento);
    ASSERT_EQ(curto.size(), 15);
    EXPECT_EQ(curto[3], "Data.....:14/03/2026  Hora.:09:30:15");
    EXPECT_EQ(curto[4], "Operador.:8 BRUNO");
    EXPECT_EQ(curto[5], "Abertura.:01/03/2026 Hora.:08:00:00");
    EXPECT_EQ(curto[11], "   DINHEIRO                   1.234,50");
    EXPECT_EQ(curto[12], "   CHEQUE PRE DATADO PA         -30,00");
    EXPECT_EQ(curto.last(), "");

    const QStringList longo = kv::cash::resumo40_turno_fechado(resumo(), true, momento);
    EXPECT_EQ(longo.mid(0, 15), curto);
    EXPECT_EQ(longo[15 + 5], "   SUPRIMENTO                 1.234,50");
    EXPECT_EQ(longo.last(), "   Outras operacoes R$ ->       1.204,50");
}

} // namespace
