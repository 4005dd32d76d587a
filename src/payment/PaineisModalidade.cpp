/*
 * Works out what the modality editor shows for a bank and code, and prepares a newly inserted row
 * for the code picked. The first half is pure: VisaoDaModalidade takes a snapshot of the row, lets
 * the bank's function choose the sub-tab, then adds the controls to enable and to show, and hands
 * all of it back as data for the caller to apply. The second half, PreparaCamposNovaLinha, writes
 * to the row directly: it sets defaults and clears the columns that belong to other kinds of
 * payment. Both halves use CodigoEmTexto, a substring search that needs a code that is not empty.
 */
#include "payment/PaineisModalidade.h"

#include "db/DataSet.h"
#include "db/Field.h"

namespace payment {

namespace {

// Compares whole codes, so "1" does not match "10". An empty code matches only a list that
// contains "" itself, as one of the Unibanco lists in habilitacoes does.
bool em(const QString& codigo, std::initializer_list<const char*> lista) {
    for (const char* c : lista)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

// Puts the expected date format in the caption: "MMAAAA" gives Exercício (MMAAAA). The label made
// by tributoEstadual differs in having quotation marks around the format.
QString exercicio(const char* formato) {
    return QStringLiteral("Exercício (%1)").arg(QString::fromLatin1(formato));
}

QStringList paineis(std::initializer_list<const char*> nomes) {
    QStringList l;
    for (const char* n : nomes)
        l << QString::fromLatin1(n);
    return l;
}

// Starts a view with its sub-tab and the two flags; the other fields keep their defaults, so
// `paineisTributo` is not assigned here and callers add what their code needs.
VisaoModalidade aba(const char* subAba, bool favorecido, bool documento) {
    VisaoModalidade v;
    v.subAba = QString::fromLatin1(subAba);
    v.favorecido = favorecido;
    v.documento = documento;
    return v;
}

// The tax codes 16–18 and 22–24 of the banks that pay taxes: the period's
// format and the panels each code shows.
void tributoEstadual(VisaoModalidade& v, const QString& c) {
    // A full date for 16 and 18, month and year for the rest: "18" gives Exercício ("DDMMAAAA")
    // and "22" gives Exercício ("MMAAAA").
    const bool dia = em(c, {"16", "18"});
    v.rotuloExercicio = QStringLiteral("Exercício (\"%1\")")
                            .arg(dia ? QStringLiteral("DDMMAAAA") : QStringLiteral("MMAAAA"));
    // The last branch takes whatever is not 16, 17 or 18, so callers must pass only the codes
    // meant for it. Santander and Real check the code first, and Real deals with its "19"
    // beforehand.
    if (em(c, {"16", "17"}))
        v.paineisTributo =
            paineis({"pnlDataExercicio", "pnlValorOutrasEntidades", "pnlTipoServicoTributo"});
    else if (c == QLatin1String("18"))
        v.paineisTributo = paineis({"pnlDataExercicio", "pnlReceitaTributo",
                                    "pnlValorOutrasEntidades", "pnlTipoServicoTributo"});
    else
        v.paineisTributo = paineis({"pnlDataExercicio", "pnlParcelaTributo", "pnlIeTributo",
                                    "pnlDividaAtivaTributo", "pnlTipoServicoTributo"});
}

// "11" on Banco do Brasil and Real: utility slips on the slip sub-tab, or
// FGTS on the tax sub-tab beside it.
VisaoModalidade fgts(const SituacaoLinha& s, const char* boleto, const char* tributo) {
    // The slip sub-tab is the main one in both cases. Only the value 1 in `pagamentoFgts` selects
    // FGTS; any other value is treated as a utility slip.
    VisaoModalidade v = aba(boleto, true, false);
    if (s.pagamentoFgts == 1) {
        v.tambem << QString::fromLatin1(tributo);
        v.paineisTributo = paineis({"pnlFGTS"});
    } else {
        // An empty list is still an assigned one, which is not the same as leaving
        // `paineisTributo` unset: it states that there are no tax panels, where unset states
        // nothing about them.
        v.paineisTributo = QStringList();
        v.valores.push_back({QStringLiteral("FINALIDADE_DOC"), QStringLiteral("98")});
    }
    v.refazGrade = true;
    return v;
}

VisaoModalidade bancoDoBrasil(const SituacaoLinha& s) {
    const QString& c = s.codigo;
    if (em(c, {"01", "02", "03", "04", "05", "10"}))
        return aba("TabCreditoCCBB", true, true);
    if (c == QLatin1String("11"))
        return fgts(s, "TabDupBancariaBB", "TabTributoBB");
    // Assumes the tax sub-tab, which the next four branches share. Codes 30 and 31 replace the
    // whole view, and an unknown code returns an empty one, so the assumption doesn't leak out.
    VisaoModalidade v = aba("TabTributoBB", false, false);
    if (em(c, {"16", "17"})) {
        v.paineisTributo = paineis({"pnlDataExercicio", "pnlValorOutrasEntidades"});
        v.rotuloExercicio = exercicio(c == QLatin1String("16") ? "DDMMAAAA" : "MMAAAA");
    } else if (c == QLatin1String("18")) {
        // Here "18" is labelled with month and year, while the other banks that take this code
        // label it with a full date. That is why this bank doesn't go through tributoEstadual.
        v.paineisTributo =
            paineis({"pnlDataExercicio", "pnlReceitaTributo", "pnlValorOutrasEntidades"});
        v.rotuloExercicio = exercicio("MMAAAA");
    } else if (c == QLatin1String("21")) {
        v.paineisTributo = paineis({"pnlDataExercicio", "pnlIeTributo"});
        v.rotuloExercicio = QStringLiteral("Exercício (MMAAAA) / N° Parcela");
    } else if (em(c, {"22", "23", "24"})) {
        v.paineisTributo =
            paineis({"pnlDataExercicio", "pnlParcelaTributo", "pnlValorOutrasEntidades",
                     "pnlIeTributo", "pnlDividaAtivaTributo"});
        v.rotuloExercicio = exercicio("MMAAAA");
    } else if (em(c, {"30", "31"})) {
        v = aba("TabDupBancariaBB", true, true);
        v.refazGrade = true;
    } else {
        return {};
    }
    return v;
}

// Picks the sub-tab by code, then derives the note flag and the caption from the result. A code
// outside the lists leaves `subAba` empty, and the caption is then left alone.
VisaoModalidade santander(const SituacaoLinha& s) {
    const QString& c = s.codigo;
    VisaoModalidade v;
    if (em(c, {"01", "03", "05", "10", "20", "35"})) {
        // Both controls get an entry for every credit code, true for "03" and false for the
        // others, so going from "03" to "01" hides them again.
        v = aba("TabCreditoCCSantander", true, true);
        // The account type and clearing serve only the DOC.
        for (const char* n : {"rgTipoContaSantander", "rgCamaraCompensacaoSantander"})
            v.mostra.push_back({QString::fromLatin1(n), c == QLatin1String("03")});
    } else if (c == QLatin1String("11")) {
        v = aba("TabContasTributosComCodigoBarrasSantander", true, true);
        v.modoArrecadacao = QStringLiteral("B");
        v.valores.push_back({QStringLiteral("FINALIDADE_DOC"), QStringLiteral("98")});
        v.refazGrade = true;
    } else if (em(c, {"16", "17", "18", "22", "23", "24"})) {
        v = aba("TabTributoSantander", false, false);
        tributoEstadual(v, c);
    } else if (em(c, {"25", "26", "27"})) {
        v = aba("TabIpvaSantander", false, false);
    } else if (em(c, {"30", "31"})) {
        v = aba("TabDupBancariaSantander", true, true);
        v.refazGrade = true;
    }
    // Narrower than the credit branch above: "35" opens the same sub-tab but does not set this
    // flag.
    v.observacao = em(c, {"01", "03", "05", "10", "20"});
    if (!v.subAba.isEmpty()) {
        // Tests how the name begins, not what it contains.
        // TabContasTributosComCodigoBarrasSantander has "Tributos" in it but begins with
        // TabContas, so code 11 keeps the plain list caption and not the one for taxes without a
        // bar code.
        const bool tributo = v.subAba.startsWith(QLatin1String("TabTributo")) ||
                             v.subAba.startsWith(QLatin1String("TabIpva"));
        v.legenda =
            tributo ? QStringLiteral("Tributos e Impostos SEM código de barras - ") + s.legendaLista
                    : s.legendaLista;
    }
    return v;
}

// Each group of codes returns its own view, and a code in none of them gets the default one. The
// tax and vehicle tax views keep the favoured party on, which the Santander and Real ones turn
// off.
VisaoModalidade itau(const SituacaoLinha& s) {
    const QString& c = s.codigo;
    if (em(c, {"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"}))
        return aba("TabCreditoCCItau", true, true);
    if (em(c, {"13", "19", "28", "30", "31"})) {
        VisaoModalidade v = aba("TabDupBancariaItau", true, true);
        // The five codes share the slip sub-tab, but only 30 and 31 turn on the payer part.
        v.pagador = em(c, {"30", "31"});
        v.refazGrade = true;
        return v;
    }
    if (em(c, {"16", "17", "18", "22"})) {
        VisaoModalidade v = aba("TabTributoItau", true, false);
        v.soEla = false;  // the credit sub-tab keeps its state
        // Codes 16 and 18 ask for day, month and year; 17 and 22 for month and year only.
        v.rotuloExercicio = exercicio(em(c, {"16", "18"}) ? "DDMMAAAA" : "MMAAAA");
        // These are not yet the final lists: controlesTributo later appends two panels for 16 and
        // one for 22.
        if (c == QLatin1String("16"))
            v.paineisTributo =
                paineis({"pnlDataExercicio", "pnlValorOutrasEntidades", "pnlTipoServicoTributo"});
        else if (c == QLatin1String("17"))
            v.paineisTributo =
                paineis({"pnlDataExercicio", "pnlValorOutrasEntidades", "pnlTipoServicoTributo"});
        else if (c == QLatin1String("18"))
            v.paineisTributo = paineis({"pnlDataExercicio", "pnlReceitaTributo",
                                        "pnlValorOutrasEntidades", "pnlTipoServicoTributo"});
        else
            v.paineisTributo = paineis({"pnlDataExercicio", "pnlParcelaTributo", "pnlIeTributo",
                                        "pnlDividaAtivaTributo", "pnlTipoServicoTributo"});
        return v;
    }
    if (em(c, {"25", "27"}))
        return aba("TabIpvaItau", true, false);
    if (em(c, {"45", "47"})) {
        // Built without `aba`, so the favoured-party and document flags stay at their defaults;
        // `soEla` is turned off as for the tax codes.
        VisaoModalidade v;
        v.subAba = QStringLiteral("tbPIX");
        v.soEla = false;
        return v;
    }
    return {};
}

// Code 11 goes through the FGTS choice shared with Banco do Brasil, and most tax codes through the
// labels and panels shared with Santander.
VisaoModalidade real(const SituacaoLinha& s) {
    const QString& c = s.codigo;
    if (em(c, {"01", "02", "03", "10"})) {
        VisaoModalidade v = aba("TabCreditoCCReal", true, true);
        // Assigned but empty for 01, 02, 03 and 10, while 20, 41 and 43 open the same sub-tab with
        // the list unset.
        v.paineisTributo = QStringList();
        return v;
    }
    if (em(c, {"20", "41", "43"}))
        return aba("TabCreditoCCReal", true, true);
    if (c == QLatin1String("11"))
        return fgts(s, "TabDupBancariaReal", "TabTributoReal");
    if (em(c, {"16", "17", "18", "19", "22", "23", "24"})) {
        VisaoModalidade v = aba("TabTributoReal", false, false);
        // Must return before tributoEstadual is reached: "19" would fall into its last branch
        // there and get the instalment and active-debt panels along with a period label.
        if (c == QLatin1String("19")) {
            v.paineisTributo = paineis({"pnlTipoServicoTributo"});
            return v;
        }
        tributoEstadual(v, c);
        return v;
    }
    if (em(c, {"25", "26", "27"}))
        return aba("TabIpvaReal", false, false);
    if (em(c, {"30", "31"})) {
        VisaoModalidade v = aba("TabDupBancariaReal", true, true);
        v.refazGrade = true;
        return v;
    }
    return {};
}

VisaoModalidade unibanco(const SituacaoLinha& s) {
    const QString& c = s.codigo;
    if (em(c, {"01", "02", "03", "04"}))
        return aba("TabCreditoCCUnb", true, true);
    if (em(c, {"05", "06", "07"})) {
        VisaoModalidade v = aba("TabTributoUnb", true, false);
        v.paineisTributo =
            paineis({"pnlDataExercicio", "pnlValorOutrasEntidades", "pnlTipoServicoTributo"});
        // Adds the revenue panel to the three common ones, so 05 ends with four panels while 06
        // and 07 keep three. The arrow relies on the list having been assigned just above.
        if (c == QLatin1String("05"))
            v.paineisTributo->append(QStringLiteral("pnlReceitaTributo"));
        // The year comes first at this bank: "07" is labelled AAAAMM, while 05 and 06 are labelled
        // AAAAMMDD.
        v.rotuloExercicio = exercicio(c == QLatin1String("07") ? "AAAAMM" : "AAAAMMDD");
        return v;
    }
    if (em(c, {"30", "31"})) {
        VisaoModalidade v = aba("TabDupBancariaUnb", true, true);
        v.refazGrade = true;
        return v;
    }
    return {};
}

// Several codes share a page and differ in the caption alone: 01 and 05 use TabSheet_cc; 03, 07
// and 08 use TabSheet_doc. An unknown code returns the default view.
VisaoModalidade bradescoPagFor(const SituacaoLinha& s) {
    const QString& c = s.codigo;
    VisaoModalidade v;
    // Accepts a null caption, as codes 02 and 31 pass, and turns it into an empty string.
    const auto pagina = [&](const char* nome, const char* legenda) {
        v.subAba = QString::fromLatin1(nome);
        v.legenda = legenda ? QString::fromUtf8(legenda) : QString();
    };
    if (c == QLatin1String("01")) {
        pagina("TabSheet_cc", "Crédito em Conta Corrente");
        // Suggested for a new row only, so showing a stored row does not ask for its
        // TIPO_DOCUMENTO to be replaced. The same holds for CAMPO_LIVRE under 07.
        if (s.novo)
            v.valores.push_back({QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("05")});
    } else if (c == QLatin1String("02")) {
        pagina("TabSheet_ChequeOp", nullptr);
    } else if (c == QLatin1String("03")) {
        pagina("TabSheet_doc", "DOC - Documento de Ordem de Crédito");
    } else if (c == QLatin1String("05")) {
        pagina("TabSheet_cc", "Crédito em Conta Corrente Real Time");
    } else if (c == QLatin1String("07")) {
        pagina("TabSheet_doc", "TED CIP");
        if (s.novo)
            v.valores.push_back({QStringLiteral("CAMPO_LIVRE"), QStringLiteral("C")});
    } else if (c == QLatin1String("08")) {
        pagina("TabSheet_doc", "TED STR");
    } else if (c == QLatin1String("30")) {
        pagina("TabDDA", "Rastreamento de Titulos (DDA)");
    } else if (c == QLatin1String("31")) {
        pagina("TabSheet_terceiro", nullptr);
    }
    return v;
}

// Follows the grouping used for Itaú, with its own sub-tabs and a separate branch for code 11. Tax
// codes 16 and 22 get further panels in controlesTributo.
VisaoModalidade bradescoCnab240(const SituacaoLinha& s) {
    const QString& c = s.codigo;
    if (em(c, {"01", "02", "03", "04", "05", "10", "41", "43"}))
        return aba("TabCreditoCCBradesco", true, true);
    if (c == QLatin1String("11")) {
        VisaoModalidade v = aba("TabContasTributosComCodigoBarras", true, true);
        v.modoArrecadacao = QStringLiteral("B");
        return v;
    }
    if (em(c, {"16", "17", "18", "22"})) {
        VisaoModalidade v = aba("TabTributoBradesco", true, false);
        v.rotuloExercicio = exercicio(em(c, {"16", "18"}) ? "DDMMAAAA" : "MMAAAA");
        if (em(c, {"16", "17"}))
            v.paineisTributo =
                paineis({"pnlDataExercicio", "pnlValorOutrasEntidades", "pnlTipoServicoTributo"});
        else if (c == QLatin1String("18"))
            v.paineisTributo = paineis({"pnlDataExercicio", "pnlReceitaTributo",
                                        "pnlValorOutrasEntidades", "pnlTipoServicoTributo"});
        else
            v.paineisTributo = paineis({"pnlDataExercicio", "pnlParcelaTributo", "pnlIeTributo",
                                        "pnlDividaAtivaTributo", "pnlTipoServicoTributo"});
        return v;
    }
    if (em(c, {"19", "30", "31"})) {
        VisaoModalidade v = aba("TabDupBancariaBradesco", true, true);
        v.refazGrade = true;
        return v;
    }
    if (em(c, {"25", "27"}))
        return aba("TabIpvaBradeco", true, false);
    if (em(c, {"45", "47"})) {
        // The PIX page is listed in `tambem` and `subAba` stays empty, whereas the Itaú view names
        // its PIX page as the sub-tab itself.
        VisaoModalidade v;
        v.tambem << QStringLiteral("TabPix");
        return v;
    }
    return {};
}

// The codes here have three digits and are compared whole, so "71" would not match "071" and would
// get the default view.
VisaoModalidade citibank(const SituacaoLinha& s) {
    if (em(s.codigo, {"071", "072", "073", "083"}))
        return aba("TabCreditoCCCtb", true, true);
    if (s.codigo == QLatin1String("081")) {
        VisaoModalidade v = aba("TabDupBancariaCtb", true, true);
        v.refazGrade = true;
        return v;
    }
    return {};
}

// Banrisul, Safra, Sofisa and Sicoob match codes within their lists' texts;
// an unknown code hides the sub-page control.
VisaoModalidade listaTexto(const SituacaoLinha& s) {
    const QString& c = s.codigo;
    VisaoModalidade v;
    // Starts hidden; `escolhe` is the one place that turns this off. A branch that picks a sub-tab
    // without it would leave the page control hidden.
    v.escondeSubPaginas = true;
    const auto escolhe = [&](const char* nome) {
        v.subAba = QString::fromLatin1(nome);
        v.escondeSubPaginas = false;
    };
    const auto exercicioTexto = [&] {
        v.rotuloExercicio = exercicio(em(c, {"16", "18"}) ? "DDMMAAAA" : "MMAAAA");
    };
    // Asks for a clearing code only while the row is being edited, so merely viewing a row leaves
    // its stored value alone.
    const auto compensacao = [&](const QString& valor) {
        if (s.editando)
            v.valores.push_back({QStringLiteral("CODIGO_COMPENSACAO"), valor});
    };
    switch (s.banco) {
        case 41:
            v.favorecido = true;
            // The empty test has to come first, because an empty string is found in any text and
            // would open the credit page. Codes 01, 05 and 10 don't all behave alike below: 05
            // gets "700" as 03 does, while 01 and 10 ask for no clearing code.
            if (!c.isEmpty() && CodigoEmTexto(c, "01, 03, 05, 10, 41, 43, 45")) {
                escolhe("tabBanrisulContaCorrente");
                if (em(c, {"03", "05"}))
                    compensacao(QStringLiteral("700"));
                else if (em(c, {"41", "43"}))
                    compensacao(QStringLiteral("018"));
                else if (c == QLatin1String("45"))
                    compensacao(QStringLiteral("009"));
            } else if (!c.isEmpty() && CodigoEmTexto(c, "20, 30, 31")) {
                escolhe("tabBanrisulTT");
                v.refazGrade = true;
            } else if (em(c, {"16", "17", "18"})) {
                escolhe("tabBanrisulTributo");
                v.favorecido = false;
                exercicioTexto();
            } else if (c == QLatin1String("11")) {
                escolhe("tabBanrisulContasTributosComCodigoBarras");
                // The mode comes from the row's own layout, unlike Santander and Bradesco CNAB
                // 240, which set "B" for the same code.
                v.modoArrecadacao = s.leiauteArrecadacao;
            }
            break;
        case 422:
            v.favorecido = true;
            if (!c.isEmpty() && CodigoEmTexto(c, "CC, DOC, TED, CHQ")) {
                escolhe("tabSafraContaCorrente");
                if (c == QLatin1String("CHQ")) {
                    v.legenda = QStringLiteral("Cheque Administrativo");
                } else {
                    v.legenda = QStringLiteral("DOC / TED / Crédito em Conta");
                    // DOC gives "01", TED gives "02" and what remains, CC, gives "03". The value
                    // is pushed directly and not through `compensacao`, so it doesn't depend on
                    // `s.editando`. A cheque takes the branch above and gets no value.
                    const char* camara = c == QLatin1String("DOC")   ? "01"
                                         : c == QLatin1String("TED") ? "02"
                                                                     : "03";
                    v.valores.push_back(
                        {QStringLiteral("CODIGO_COMPENSACAO"), QString::fromLatin1(camara)});
                }
            } else if (!c.isEmpty() && CodigoEmTexto(c, "CAB, COB")) {
                escolhe("tabSafraTitulo");
                v.legenda = QStringLiteral("Liquidação de cobrança");
                v.refazGrade = true;
            }
            break;
        case 637:
            v.favorecido = true;
            if (!c.isEmpty() && CodigoEmTexto(c, "01, 03, 04, 05, 41, 43, 44, 50, 70")) {
                escolhe("tabSofisaContaCorrente");
                // For 03, 41, 43 and 44 the code fixes the clearing value, and habilitacoes locks
                // its control for the same four. The value is sent here only for an existing row
                // under edit; on a new row PreparaCamposNovaLinha writes the same "700" or "018".
                // The other codes send an empty value.
                const bool travada = CodigoEmTexto(c, "03, 41, 43, 44");
                if (travada && s.editando && !s.novo)
                    v.valores.push_back(
                        {QStringLiteral("CODIGO_COMPENSACAO"),
                         c == QLatin1String("03") ? QStringLiteral("700") : QStringLiteral("018")});
                else if (!travada)
                    v.valores.push_back({QStringLiteral("CODIGO_COMPENSACAO"), QString()});
            } else if (!c.isEmpty() && CodigoEmTexto(c, "30, 31")) {
                escolhe("tabSofisaTT");
                v.refazGrade = true;
            } else if (c == QLatin1String("11")) {
                escolhe("tabSofisaContasTributosComCodigoBarras");
                v.modoArrecadacao = s.leiauteArrecadacao;
            } else if (!c.isEmpty() &&
                       CodigoEmTexto(c, "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27")) {
                escolhe("tabSofisaTributo");
                v.favorecido = false;
                exercicioTexto();
            } else if (em(c, {"45", "47"})) {
                escolhe("tabSofisaPIX");
            }
            break;
        case 756:
            // The document part is on unless a tax code is picked, which turns it off again below;
            // the favoured-party flag is left at its default for this bank.
            v.documento = true;
            if (!c.isEmpty() && CodigoEmTexto(c, "01, 03, 05, 41, 43")) {
                escolhe("TbSCreditoCCSicoob");
                // While editing, 03 asks for "700", 41 and 43 for "018", and the remaining codes
                // 01 and 05 for an empty value.
                if (c == QLatin1String("03"))
                    compensacao(QStringLiteral("700"));
                else if (em(c, {"41", "43"}))
                    compensacao(QStringLiteral("018"));
                else if (s.editando)
                    v.valores.push_back({QStringLiteral("CODIGO_COMPENSACAO"), QString()});
            } else if (!c.isEmpty() && CodigoEmTexto(c, "30, 31")) {
                escolhe("TbSDupBancariaSicoob");
                v.refazGrade = true;
            } else if (c == QLatin1String("11")) {
                escolhe("TbSContasTributosComCodigoBarrasSicoob");
                v.modoArrecadacao = s.leiauteArrecadacao;
            } else if (em(c, {"16", "17", "18"})) {
                escolhe("TbSTributoSicoob");
                v.documento = false;
                exercicioTexto();
            }
            break;
        default:
            break;
    }
    return v;
}

// Adds an entry and does not look for an earlier one with the same name, so a control should be
// given a single state per view.
void liga(VisaoModalidade& v, const QString& nome, bool on) {
    v.habilita.push_back({nome, on});
}

void ligaTodos(VisaoModalidade& v, std::initializer_list<const char*> nomes, bool on) {
    for (const char* n : nomes)
        liga(v, QString::fromLatin1(n), on);
}

// The favoured party's agency and account edits of a bank's tab.
void contaFornecedor(VisaoModalidade& v, const char* aba, bool on) {
    // Joins each edit's name with the tab's: "edtConta" and "TabItau" make edtContaTabItau.
    // Controls that don't follow this pattern have to be named in full, as Real's are.
    for (const char* e : {"edtAgencia", "edtDigAgencia", "edtConta", "edtDigConta"})
        liga(v, QString::fromLatin1(e) + QString::fromLatin1(aba), on);
}

// One choice's buttons, each enabled for its own list of codes.
void botoes(
    VisaoModalidade& v, const QString& c, const char* grupo,
    std::initializer_list<std::pair<const char*, std::initializer_list<const char*>>> porBotao) {
    // Entries are named group=value. For Itaú code 05, buttons 10, 20, 40 and 80 are enabled and
    // 15, 22, 30, 50 and 60 disabled. A button whose value is missing from the table gets no entry
    // at all, as happens with Bradesco's purposes from "10" on.
    for (const auto& [valor, codigos] : porBotao)
        liga(v, QStringLiteral("%1=%2").arg(QLatin1String(grupo), QLatin1String(valor)),
             em(c, codigos));
}

// The PIX page's key controls take a key for one code and a QR code for the
// other.
void pix(VisaoModalidade& v, const QString& c, const char* chave, const char* tipo,
         const char* qr) {
    // Whatever is not 45 counts as the QR case, so callers check for 45 or 47 first. With 45 the
    // key and its type are enabled and the QR code disabled; with 47 it is the reverse.
    const bool porChave = c == QLatin1String("45");
    ligaTodos(v, {chave, tipo}, porChave);
    liga(v, QString::fromLatin1(qr), !porChave);
}

// Which controls of the bank's tab the code leaves usable.
void habilitacoes(const SituacaoLinha& s, VisaoModalidade& v) {
    // Reads only the row's snapshot and appends to `habilita`; it does not depend on the sub-tab
    // chosen earlier. A bank without a case adds nothing.
    const QString& c = s.codigo;
    switch (s.banco) {
        case 1:
            liga(v, QStringLiteral("dbeCodBancoForn"), c != QLatin1String("10"));
            // Codes 02 and 10 lock the agency and account edits; 10 locks the bank code too.
            contaFornecedor(v, "TabBrasil", !em(c, {"02", "10"}));
            liga(v, QStringLiteral("rgFinalidadeBB=20"), c != QLatin1String("05"));
            break;
        case 33: {
            // The bank can be changed only when the code is not 01 and the title does not already
            // carry the favoured party; either condition alone locks both the edit and its search
            // button.
            const bool banco = c != QLatin1String("01") && !s.favorecidoNoTitulo;
            ligaTodos(v, {"edtBancoFornTabSantander", "psqBancoTabSantander"}, banco);
            break;
        }
        case 341: {
            contaFornecedor(v, "TabItau", !em(c, {"02", "10"}));
            // Shared by buttons 20 and 80, so a change here alters both. The variable is an
            // initializer_list, whose elements last until this block ends; it must not be kept
            // beyond it.
            const auto fornecedores = {"01", "02", "03", "05", "06", "07",
                                       "10", "13", "30", "31", "41", "43"};
            botoes(v, c, "rgFinalidadeItau",
                   {{"10", {"01", "02", "03", "05", "10", "41"}},
                    {"15", {"01", "02", "03", "10", "41"}},
                    {"20", fornecedores},
                    {"22", {"16", "17", "18", "19", "21", "22", "25", "27", "28", "29"}},
                    {"30", {"01", "02", "03", "10", "41", "60"}},
                    {"40", {"01", "02", "03", "05", "10", "41"}},
                    {"50", {"01", "02", "03", "10", "41"}},
                    {"60", {"01", "02", "03", "10", "41"}},
                    {"80", fornecedores}});
            // Outside 45 and 47 the PIX controls get no entry, instead of being disabled.
            if (em(c, {"45", "47"}))
                pix(v, c, "DBM_chave_pix_tbPIX", "rgTipoChaveItau", "DBM_pix_qrcode_tbPIX");
            break;
        }
        case 356:
            ligaTodos(v, {"edtBancoFornTabReal", "psqBancoTabReal"}, c != QLatin1String("01"));
            // Locks the account and its digit for 02 and 10; the agency has no entry for this
            // bank.
            ligaTodos(v, {"edtContaTabReal", "edtDigContaTabReal"}, !em(c, {"02", "10"}));
            break;
        case 409: {
            liga(v, QStringLiteral("rgCamaraCompensacaoUnb=8"), c == QLatin1String("01"));
            const auto credito = {"01", "02"};
            // The "" entry covers a row without a code yet: buttons 7 and 8 are then usable, while
            // 1 to 4 wait for code 01 or 02.
            const auto ordem = {"04", ""};
            botoes(v, c, "rgFinalidadeUnb",
                   {{"1", credito},
                    {"2", credito},
                    {"3", credito},
                    {"4", credito},
                    {"7", ordem},
                    {"8", ordem}});
            break;
        }
        case 237:
            // The PAGFOR layout adds nothing here; the button and account names below belong to
            // the CNAB 240 tab.
            if (!s.cnab240)
                break;
            contaFornecedor(v, "TabBradescoCNAB240", !em(c, {"02", "10"}));
            botoes(v, c, "rgFinalidadeBradesco240",
                   {{"01", {"01", "02", "03", "05", "10", "41"}},
                    {"02", {"01", "02", "03", "10", "41"}},
                    {"03", {"01", "02", "03", "05", "10", "30", "31", "41", "43"}},
                    {"04", {"16", "17", "18", "19", "21", "22", "25", "27"}},
                    {"05", {"01", "02", "03", "04", "10", "41"}},
                    {"06", {"01", "02", "03", "05", "10", "41"}},
                    {"07", {"01", "02", "03", "10", "41"}},
                    {"08", {"01", "02", "03", "10", "41"}},
                    {"09", {"01", "02", "03", "05", "06", "10", "30", "31", "41", "43"}}});
            if (em(c, {"45", "47"}))
                pix(v, c, "DBM_chave_pix_TabPix", "rgTipoChaveBradesco", "DBM_pix_qrcode_TabPix");
            break;
        case 41:
            // The PIX controls serve only the PIX code of the credit sub-tab.
            if (!c.isEmpty() && CodigoEmTexto(c, "01, 03, 05, 10, 41, 43, 45"))
                ligaTodos(v, {"ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix"},
                          c == QLatin1String("45"));
            break;
        case 422:
            // Locked for all four credit codes: for CC, DOC and TED the value follows from the
            // code, as listaTexto sets it.
            if (!c.isEmpty() && CodigoEmTexto(c, "CC, DOC, TED, CHQ"))
                liga(v, QStringLiteral("rgCamaraCompensacaoSafra"), false);
            break;
        case 637:
            // Open only for the codes that don't fix the clearing value themselves: 01 leaves the
            // choice to the user, 41 locks it.
            if (!c.isEmpty() && CodigoEmTexto(c, "01, 03, 04, 05, 41, 43, 44, 50, 70"))
                liga(v, QStringLiteral("rgCamaraCompensacaoSofisa"),
                     !CodigoEmTexto(c, "03, 41, 43, 44"));
            break;
        case 756:
            if (!c.isEmpty() && CodigoEmTexto(c, "01, 03, 05, 41, 43"))
                liga(v, QStringLiteral("rgCamaraCompensacaoSicoob"), !em(c, {"03", "41", "43"}));
            break;
        default:
            break;
    }
}

// Gives the view its base, which the later steps add to. Bank 237 is the one with two layouts,
// told apart by `cnab240`; a bank with no case gets the default view.
VisaoModalidade visao(const SituacaoLinha& s) {
    switch (s.banco) {
        case 1:
            return bancoDoBrasil(s);
        case 33:
            return santander(s);
        case 341:
            return itau(s);
        case 356:
            return real(s);
        case 409:
            return unibanco(s);
        case 237:
            return s.cnab240 ? bradescoCnab240(s) : bradescoPagFor(s);
        case 41:
        case 422:
        case 637:
        case 756:
            return listaTexto(s);
        case 745:
            return citibank(s);
        default:
            return {};
    }
}

// The tax controls of the INSS code, its reference, fees, the GPS list, the
// IPVA instalment and the FGTS box, by code.
void controlesTributo(const SituacaoLinha& s, VisaoModalidade& v) {
    const QString& c = s.codigo;
    const bool inss = c == QLatin1String("16");
    // Itaú and Bradesco CNAB 240 show these fields as panels, so they extend the panel list; the
    // banks further down name single controls instead.
    const bool porPapel = s.banco == 341 || (s.banco == 237 && s.cnab240);
    // The list is set only for the tax codes, and dereferencing it unset would be undefined. For
    // Itaú, 16 goes from three panels to five and 22 from five to six; 17 and 18 stay as they are.
    if (porPapel && v.paineisTributo) {
        if (inss)
            *v.paineisTributo << QStringLiteral("pnlCodigoPagamento")
                              << QStringLiteral("pnlNumReferencia");
        else if (c == QLatin1String("22"))
            *v.paineisTributo << QStringLiteral("pnlHonorario");
    }
    // Records the state in both directions, so that a control shown for one code is hidden when
    // the next code doesn't need it.
    const auto mostra = [&](std::initializer_list<const char*> nomes, bool on) {
        for (const char* n : nomes)
            v.mostra.push_back({QString::fromLatin1(n), on});
    };
    // This sub-tab serves 16, 17 and 18, but the reference and payment code controls are shown for
    // 16 alone.
    if (v.subAba == QLatin1String("tabBanrisulTributo"))
        mostra({"lblBanrisulTributoNumeroReferencia", "edtBanrisulTributoNumeroReferencia",
                "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento",
                "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento"},
               inss);
    if (v.subAba == QLatin1String("tabSofisaTributo"))
        mostra({"lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia",
                "lblSofisaTributoCodPagamento", "edtSofisaTributoCodPagamento",
                "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento"},
               inss);
    if (v.subAba == QLatin1String("TbSTributoSicoob"))
        mostra({"LblNumReferenciaSicoob", "Edt_NumReferenciaSicoob", "LblCodigoPagamentoSicoob",
                "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", "DBText25"},
               inss);
    // Depends on the bank and not on the sub-tab, so both entries are made for any code: the
    // instalment panel is hidden by 27 alone, and the FGTS box is shown by 11 alone.
    if (s.banco == 356) {
        mostra({"pnlParcelaIpvaReal"}, c != QLatin1String("27"));
        mostra({"ckPagFGTSReal"}, c == QLatin1String("11"));
    }
    if (s.banco == 409)
        mostra({"psqCodPagGPSUnb"}, c == QLatin1String("07"));
}

}  // namespace

// A plain text search, not a comparison of whole codes: "03" is found in "01, 03", but so is "3",
// and an empty code is found in any list. Callers here rule out the empty code before asking and
// pass complete codes.
bool CodigoEmTexto(const QString& codigo, const char* lista) {
    return QString::fromLatin1(lista).contains(codigo);
}

// `visao` must run first, because it creates the view and controlesTributo reads the sub-tab and
// panel list it chose. The two later steps only add to that view, so for a bank none of them knows
// the result is the default view.
VisaoModalidade VisaoDaModalidade(const SituacaoLinha& s) {
    VisaoModalidade v = visao(s);
    habilitacoes(s, v);
    controlesTributo(s, v);
    return v;
}

namespace {

// The three groups below are the columns owned by one kind of payment each. PreparaCamposNovaLinha
// clears the groups that don't fit the new code, so a column added to the row belongs in the
// matching group or its old value would outlive a change of code.
const char* const kBoleto[] = {"CODIGO_BARRA_BOLETO",    "LINHA_DIGITAVEL_BLOCO1",
                               "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                               "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                               "DATA_PAGAMENTO_BOLETO"};
// Contains TIPO_CONTRIBUINTE, so the "2" given to a new row survives only while the code is not a
// credit or slip one.
const char* const kTributo[] = {"ID_FGTS",
                                "NUMERO_LACRE_CONECT_SOCIAL",
                                "DIGITO_LACRE_CONECT_SOCIAL",
                                "CODIGO_RECEITA_TRIBUTO",
                                "NUMERO_REFERENCIA_TRIBUTO",
                                "TIPO_CONTRIBUINTE",
                                "ID_CONTRIBUINTE",
                                "NOME_CONTRIBUINTE",
                                "EXERCICIO",
                                "VALOR_OUTRAS_ENTIDADES",
                                "CODIGO_PARAMETRO_PAG_INSS",
                                "DESCRICAO_PARAMETRO_PAG_INSS",
                                "ID_PARAMETRO_PAGAMENTO_INSS"};
const char* const kCredito[] = {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED",
                                "INDICATIVO_FORMA_PAGAMENTO"};

// A column the row doesn't have is passed over, which lets the same lists serve rows with
// different sets of columns; `poe` does likewise.
void limpa(plat::DataSet& linha, const char* coluna) {
    if (plat::Field* f = linha.findField(QString::fromLatin1(coluna)))
        f->clear();
}

template <typename Lista>
void limpaTodos(plat::DataSet& linha, const Lista& colunas) {
    for (const char* c : colunas)
        limpa(linha, c);
}

void poe(plat::DataSet& linha, const char* coluna, const char* valor) {
    if (plat::Field* f = linha.findField(QString::fromLatin1(coluna)))
        f->setAsString(QString::fromLatin1(valor));
}

// Null, empty and blanks alone all count as no value. A missing column gives false, so no default
// is attempted for it.
bool semValor(plat::DataSet& linha, const char* coluna) {
    const plat::Field* f = linha.findField(QString::fromLatin1(coluna));
    return f && (f->isNull() || f->asString().trimmed().isEmpty());
}

}  // namespace

// Acts only on a row being inserted and leaves rows in other states untouched. It returns `c` when
// the code is one of the bank's credit, slip or tax codes, and an empty string otherwise.
// `anterior` is the code held before; it is used only to see whether a credit code replaces one of
// another kind.
QString PreparaCamposNovaLinha(int banco, const QString& c, const QString& anterior,
                               plat::DataSet& linha) {
    if (linha.state() != plat::DataSet::State::Insert)
        return {};
    const bool safra = banco == 422;
    // These defaults are written before the code is looked at, so a new row gets them even while
    // no code is picked.
    poe(linha, "TIPO_PESSOA_FAVORECIDO", "F");
    poe(linha, "TIPO_CONTRIBUINTE", "2");
    // Taken by reference with fieldByName, so this column has to exist, unlike those reached
    // through `limpa` and `poe`. A bank number of 0 is turned into null, so that it reads as no
    // bank.
    const plat::Field& bancoForn = linha.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    if (!bancoForn.isNull() && bancoForn.asFloat() == 0)
        limpa(linha, "CODIGO_BANCO_FORNECEDOR");
    if (safra) {
        poe(linha, "INDICATIVO_FORMA_PAGAMENTO", "01");
        poe(linha, "TIPO_DOCUMENTO", "OUT");
    }
    // The lists are tried in the order credit, slip, tax, and the first match decides. They are
    // searched as text, so a code must not happen to be part of another bank code in the same
    // list.
    const char* credito = banco == 41    ? "01, 03, 10, 41, 43, 45"
                          : safra        ? "CC, DOC, TED, CHQ"
                          : banco == 637 ? "01, 03, 05, 41, 43, 44, 50, 70"
                                         : "01, 03, 05, 41, 43";
    const char* ted = banco == 41 ? "10, 41, 43" : banco == 637 ? "41, 43, 44" : "41, 43";
    const char* boleto = banco == 41 ? "20, 30, 31" : safra ? "CAB, COB" : "30, 31";
    // Stays null for a bank without tax codes here, which makes the tax branch below be skipped.
    const char* tributo = banco == 637 ? "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27"
                          : (banco == 41 || banco == 756) ? "16, 17, 18"
                                                          : nullptr;
    if (c.isEmpty())
        return {};
    if (CodigoEmTexto(c, credito)) {
        // Only a change of kind clears the bar-code type. At Banrisul going from "30" to "01"
        // clears it; going from "03" to "01", or having no earlier code, keeps it.
        if ((banco == 41 || banco == 637) && !anterior.isEmpty() &&
            !CodigoEmTexto(anterior, credito))
            limpa(linha, "ID_TIPO_CODBAR");
        // A credit uses neither slip nor tax data, so both groups go. The payment form is cleared
        // as well and comes back as "01" on either path below, whatever it held before.
        limpaTodos(linha, kBoleto);
        limpaTodos(linha, kTributo);
        limpa(linha, "INDICATIVO_FORMA_PAGAMENTO");
        limpa(linha, "VALOR_DOCUMENTO");
        if (safra) {
            limpa(linha, "FINALIDADE_DOC");
            poe(linha, "INDICATIVO_FORMA_PAGAMENTO", "01");
        } else {
            // Fills only what is blank, so a purpose or service type already chosen on the row is
            // kept when the user moves between credit codes.
            if (semValor(linha, "FINALIDADE_TED"))
                poe(linha, "FINALIDADE_TED", "5");
            if (semValor(linha, "FINALIDADE_DOC"))
                poe(linha, "FINALIDADE_DOC", "20");
            if (semValor(linha, "COMP_TIPO_SERVICO"))
                poe(linha, "COMP_TIPO_SERVICO", "01");
            if (semValor(linha, "INDICATIVO_FORMA_PAGAMENTO"))
                poe(linha, "INDICATIVO_FORMA_PAGAMENTO", "01");
            // The clearing code follows the modality and is overwritten every time: 03 gives
            // "700", Banrisul's 10 gives "018", and 01 leaves it null.
            if (c == QLatin1String("03"))
                poe(linha, "CODIGO_COMPENSACAO", "700");
            else if (CodigoEmTexto(c, ted))
                poe(linha, "CODIGO_COMPENSACAO", "018");
            else
                limpa(linha, "CODIGO_COMPENSACAO");
        }
        // Has to come after the general rule, which has just cleared the clearing code because 45
        // is not in Banrisul's TED list.
        if (banco == 41 && c == QLatin1String("45")) {
            poe(linha, "CODIGO_COMPENSACAO", "009");
            // Only a key of type bank data keeps the favoured account.
            const plat::Field* tipo = linha.findField(QStringLiteral("TIPO_CHAVE"));
            // A missing TIPO_CHAVE column is handled like a key of another type. The key and its
            // type are cleared along with the account, so the user starts the PIX data afresh.
            if (!tipo || tipo->asString() != QLatin1String("05"))
                for (const char* col :
                     {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                      "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                      "DIGITO_CONTA_FORNECEDOR", "TIPO_CHAVE", "CHAVE_PIX"})
                    limpa(linha, col);
            limpa(linha, "PIX_QRCODE");
            for (const char* col :
                 {"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                  "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"})
                limpa(linha, col);
        }
        return c;
    }
    if (CodigoEmTexto(c, boleto)) {
        // The credit group includes the payment form, so the "01" set for Safra above is removed
        // again here, while its TIPO_DOCUMENTO of "OUT" stays.
        limpaTodos(linha, kCredito);
        limpaTodos(linha, kTributo);
        limpaTodos(linha, kBoleto);
        // Safra leaves the purpose and bar-code type empty; the other banks get purpose "3" and
        // keep their bar-code type.
        if (safra) {
            limpa(linha, "FINALIDADE_DOC");
            limpa(linha, "ID_TIPO_CODBAR");
        } else {
            poe(linha, "FINALIDADE_DOC", "3");
        }
        return c;
    }
    if (tributo && CodigoEmTexto(c, tributo)) {
        // The tax group is not cleared as a whole, since it holds this payment's own data,
        // including the taxpayer type set at the start.
        limpaTodos(linha, kCredito);
        limpaTodos(linha, kBoleto);
        limpa(linha, "ID_TIPO_CODBAR");
        limpa(linha, "VALOR_DOCUMENTO");
        // These four belong to the INSS payment of code 16. For another tax, say 17, they are
        // cleared so that nothing entered under 16 stays on the row.
        if (c != QLatin1String("16"))
            for (const char* col : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS",
                                    "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
                limpa(linha, col);
        poe(linha, "FINALIDADE_DOC", "3");
        return c;
    }
    // Clears the favoured account, the PIX key data and the slip columns for Sofisa's PIX codes,
    // then goes on to the common end, so the result is an empty string although the row has been
    // changed.
    if (banco == 637 && em(c, {"45", "47"})) {
        for (const char* col :
             {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
              "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
              "TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE"})
            limpa(linha, col);
        limpaTodos(linha, kBoleto);
    }
    return {};
}

}  // namespace payment
