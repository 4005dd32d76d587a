/*
 * Saves the client record, decides whether the screen may close, and offers checks and operations
 * to other units. The save button and the "yes" on closing both run ExecutaOnExit and then
 * GravaCliente, which copies the party's data from the detail form into the client, checks the
 * billing postcode and writes the client with its relationship row. The button adds its own checks
 * before that and the credit limit request after it. Closing also has to pass fechamentoPermitido,
 * which looks at rows already in the database.
 */
#include "registry/U_Entidade2_Cliente.h"

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/U_CEP.h"
#include "registry/U_Entidade2_Cliente_Interno.h"
#include "registry/U_Entidade2_Cliente_Listas.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_Solicita_Alteracao_Limite_Credito.h"
#include "registry/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "shell/Shell.h"
#include "ui/Application.h"
#include "ui/BandedGridView.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

// The client screen's save path and closing, and the operations other units
// call (postcode and head-office checks, situation, region, credit limit).

namespace registry {

using namespace cliente_interno;

// ---------------------------------------------------------------- save and close

void TF_Entidade2_Cliente::B_GravaClick() {
    if (somenteLeitura_)
        return;
    // Runs before the first value is read, so what it changes in the record is covered by the
    // comparison and checks below.
    ExecutaOnExit();
    // 1.
    FSolicitouAlteracaoCredito = DBE_LimiteCliente->text() != FGuardaValorCredito;
    // 2.
    if (Q_TabelaPreco.editing())
        Q_TabelaPreco.post();
    // 3.
    if (webserviceCep() == 1 && !CEPCadastrado(textoCliente(qryCliente, "CEP_COBRANCA"))) {
        // The user is taken to the postcode that stopped the save. CEPCadastrado has already shown
        // its message, except for an empty postcode, which it refuses silently.
        PageControl1->setActivePage(tsEnderecoCobranca);
        if (dbeCEP->isEnabled())
            dbeCEP->setFocus();
        return;
    }
    // 4., 5.
    if (!ValidaCNPJMatriz() || !GravaCliente())
        return;
    // 6.
    if (FSolicitouAlteracaoCredito)
        InsereLimiteCredito(qryCliente);
    // 7.
    setModalResult(plat::mrOk);
}

// False means the save was refused or silently aborted, and the caller must stop; other errors are
// thrown on. The order matters: the copied party data and the postcode check come before the first
// write.
bool TF_Entidade2_Cliente::GravaCliente() {
    TF_Entidade2_Detalhe& d = detalhe();
    plat::DataSet& e = d.qryEntidade;
    // 1.
    inserindoNovo = false;
    if (qryCliente.state() == plat::DataSet::State::Insert) {
        frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_CLIENTE"));
        // A new client takes the party's code as its own, so both share one number.
        poeCliente(qryCliente, "CODIGO_CLIENTE", campoCliente(e, "CODIGO_ENTIDADE").value());
        // Remembered now, because after the post the state no longer tells whether the record was
        // new; the last step needs to know.
        inserindoNovo = true;
    }
    // 2.
    TEntidade entidade;
    d.PegaDadosEntidade(entidade);
    // 3.
    editaSeNecessario();
    poeCliente(qryCliente, "ID_ENTIDADE", campoCliente(e, "ID_ENTIDADE").value());
    poeCliente(qryCliente, "TIPO_PESSOA", campoCliente(e, "TIPO_ENTIDADE").value());
    // The party is the source for these columns, so what the client record held in them is
    // overwritten on each save. These six have the same name on both sides; the three below are
    // renamed on the way.
    for (const char* col : {"UF", "CEP", "CIDADE", "FONE", "ENDERECO", "NUMERO"})
        poeCliente(qryCliente, col, campoCliente(e, col).value());
    poeCliente(qryCliente, "INSCRICAO_ESTADUAL", campoCliente(e, "RG_INSCRICAO").value());
    poeCliente(qryCliente, "NOME_FANTAZIA", campoCliente(e, "FANTASIA").value());
    poeCliente(qryCliente, "RAZAO_SOCIAL", campoCliente(e, "NOME").value());
    // The billing postcode is checked before anything is written, so a
    // refused postcode leaves the database as it was.
    const QString cepCobranca = textoCliente(qryCliente, "CEP_COBRANCA");
    // The tables must know both the postcode and its city, as the join drops a postcode without
    // one. A foreign party, the third choice of the legal form group, is exempt. A refusal leaves
    // the record in edit state with the copied values, ready for a correction.
    if (webserviceCep() != 1) {
        const bool estrangeira = d.dbrgFormaJuridica->itemIndex() == 2;
        if (!estrangeira &&
            valorCliente(QStringLiteral("SELECT 1 FROM TALDA_FIN.CEP P JOIN TALDA_FIN.CIDADE C\n"
                                        "    ON C.CODIGO = P.CODIGO_CIDADE\n"
                                        " WHERE P.CEP = :CEP LIMIT 1"),
                         {{QStringLiteral("CEP"), cepCobranca}})
                .isNull()) {
            frame::aviso(QStringLiteral("CEP não encontrado!"));
            return false;
        }
    } else if (d.F_CEP && d.F_CEP->Consulta(cepCobranca) != 0 &&
               textoCliente(qryCliente, "TIPO_PESSOA") != QLatin1String("E")) {
        // Each non-zero answer ends here, so a failed connection stops the save just as an unknown
        // postcode does.
        frame::erro(QStringLiteral("CEP não encontrado!"));
        return false;
    }
    // 4.
    try {
        // The client and its relationship row are written inside one try block. commitUpdates
        // stands after it and is reached only when both have gone through.
        qryCliente.post();
        qryCliente.applyUpdates();
        plat::Query relac;
        relac.setName(QStringLiteral("qryRelacEntidade"));
        relac.sql().setText(QStringLiteral(
            "SELECT ID_RELACIONAMENTO_ENTIDADE FROM TALDA_VEN.RELACIONAMENTO_ENTIDADE\n"
            " WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = "
            ":ID_TIPO_ENTIDADE"));
        const plat::Value idEntidade = campoCliente(e, "ID_ENTIDADE").value();
        // The type's id comes from the setup record rather than from a constant, so the look-up
        // and the insert below use the same configured value.
        const plat::Value idTipo =
            d.Q_Parametro_Setup.fieldByName(QStringLiteral("Cliente")).value();
        relac.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(idEntidade);
        relac.paramByName(QStringLiteral("ID_TIPO_ENTIDADE")).setValue(idTipo);
        relac.open();
        // The row is added only when the party does not have this relationship yet, so saving
        // again does not duplicate it.
        if (relac.isEmpty()) {
            plat::Query ins;
            ins.setName(QStringLiteral("qryInsRelacEntidade"));
            ins.sql().setText(QStringLiteral(
                "INSERT INTO TALDA_VEN.RELACIONAMENTO_ENTIDADE\n"
                "  (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE)\n"
                "VALUES (:ID_RELACIONAMENTO_ENTIDADE, :ID_ENTIDADE, :ID_TIPO_ENTIDADE)"));
            ins.paramByName(QStringLiteral("ID_RELACIONAMENTO_ENTIDADE"))
                .setValue(plat::Value(frame::NextSequenceValue(
                    QStringLiteral("TALDA_VEN.SQ_RELACIONAMENTO_ENTIDADE"))));
            ins.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(idEntidade);
            ins.paramByName(QStringLiteral("ID_TIPO_ENTIDADE")).setValue(idTipo);
            ins.execSql();
        }
        relac.close();
    } catch (const plat::SilentAbort&) {
        // The post may already have ended the edit state, so it is restored for the user to go on.
        // A silent abort becomes a plain false; this handler must come before the general one,
        // which would rethrow it.
        editaSeNecessario();
        return false;
    } catch (...) {
        editaSeNecessario();
        throw;
    }
    // 5.
    qryCliente.commitUpdates();
    // 6.
    if (inserindoNovo && entidade.TipoPessoa == QLatin1String("J")) {
        // Comes last, once the client is written, and only for a new client of type 'J'; saving an
        // existing one does not repeat the query.
        const double codigo = campoCliente(qryCliente, "CODIGO_CLIENTE").asFloat();
        d.ConsultarDadosSefaz(textoCliente(qryCliente, "CGC"), textoCliente(qryCliente, "UF"),
                              codigo, codigo, Consulta);
    }
    return true;
}

// True lets the screen close. Parties without a registration date, or registered up to and
// including the cutoff day, are exempt; the day after it is the first one checked.
bool TF_Entidade2_Cliente::fechamentoPermitido() {
    TF_Entidade2_Detalhe& d = detalhe();
    const QDateTime cadastro = campoCliente(d.qryEntidade, "DATA_CADASTRO").asDateTime();
    if (!cadastro.isValid() || cadastro.date() <= QDate(2004, 1, 5))
        return true;
    plat::Query t;
    // The id is compared as text because it comes straight from the edit; text that is no number
    // then finds no row instead of failing in a conversion. NVL makes an unset flag count as 0.
    t.sql().setText(QStringLiteral(
        "SELECT NVL(PROPRIETARIO, 0) AS PROPRIETARIO, NVL(AGENTE_VENDA, 0) AS AGENTE_VENDA\n"
        "  FROM TALDA_FIN.TIPO_CADASTRO WHERE CAST(ID_TIPO_CADASTRO AS varchar) = :ID"));
    t.paramByName(QStringLiteral("ID")).setValue(dbeTipoCadastro->text().trimmed());
    t.open();
    // An unknown type or one with neither flag demands nothing. One flag at 1 is enough to go on
    // to the tests below: PROPRIETARIO 1 with AGENTE_VENDA 0 does so.
    if (t.isEmpty() || (campoCliente(t, "PROPRIETARIO").asInteger() != 1 &&
                        campoCliente(t, "AGENTE_VENDA").asInteger() != 1))
        return true;
    const plat::Value codigo = campoCliente(qryCliente, "CODIGO_CLIENTE").value();
    // Table and column names are joined into the statement, so they must be constants from the
    // code; only the client's code is bound as a parameter. A row whose key is null or 0 does not
    // count.
    const auto temLinha = [&](const QString& tabela, const QString& chave) {
        return !valorCliente(QStringLiteral("SELECT 1 FROM ") + tabela +
                                 QStringLiteral(" WHERE CODIGO_CLIENTE = :CODIGO AND ") + chave +
                                 QStringLiteral(" IS NOT NULL AND CAST(") + chave +
                                 QStringLiteral(" AS varchar) <> '0' LIMIT 1"),
                             {{QStringLiteral("CODIGO"), codigo}})
                    .isNull();
    };
    // Client type 14 is excused from having an owner, but not from having a sales agent.
    if (campoCliente(qryCliente, "CODIGO_TIPO_CLIENTE").asFloat() != 14 &&
        !temLinha(QStringLiteral("TALDA_FIN.CLIENTE_PROPRIETARIO"),
                  QStringLiteral("ID_CLIENTE_PROPRIETARIO"))) {
        frame::aviso(QStringLiteral("É necessário incluir o proprietário"));
        return false;
    }
    if (!temLinha(QStringLiteral("TALDA_FIN.CLIENTE_REPRESENTANTE"),
                  QStringLiteral("ID_CLIENTE_REPRESENTANTE"))) {
        frame::aviso(QStringLiteral("É necessário incluir o Agente de Venda!"));
        return false;
    }
    return true;
}

void TF_Entidade2_Cliente::FormCloseQuery(bool& canClose) {
    // A read-only screen has nothing to save and closes without a question or a check.
    if (somenteLeitura_)
        return;
    if (qryCliente.editing()) {
        switch (plat::messageBox(QStringLiteral("Deseja gravar os dados?"),
                                 QStringLiteral("Mensagem"), plat::MsgType::Confirmation,
                                 plat::Btn::YesNoCancel)) {
            case plat::mrYes:
                // The same order as in B_GravaClick: the exits run before the record is saved. A
                // refused save keeps the screen open with the data still in it.
                ExecutaOnExit();
                if (!GravaCliente()) {
                    canClose = false;
                    return;
                }
                break;
            case plat::mrNo:
                break;
            // Cancel, like an answer that is neither yes nor no, keeps the screen open.
            default:
                canClose = false;
                return;
        }
    }
    // Applies after a save, after a "no" and when nothing was being edited. canClose is only ever
    // lowered here, so a refusal made before this call stands.
    if (!fechamentoPermitido())
        canClose = false;
}

// The look-up queries are released and the credit controls go back to disabled, so a later use has
// to enable them again.
void TF_Entidade2_Cliente::FormClose(plat::CloseAction&) {
    qryCEP.close();
    qryCidade.close();
    qryFilial.close();
    qryGrupoCliente.close();
    qryLocalEntrega.close();
    DBE_LimiteCliente->setEnabled(false);
    B_SolicitarCredito->setEnabled(false);
}

void TF_Entidade2_Cliente::FormDestroy() {
    // The global may already point to another instance; it is cleared only when it still means
    // this one.
    if (F_Entidade2_Cliente == this)
        F_Entidade2_Cliente = nullptr;
}

// ---------------------------------------------------------------- operations

bool TF_Entidade2_Cliente::CEPCadastrado(const QString& cep) {
    // Type 'E' passes without a look-up, even with an empty postcode.
    if (textoCliente(qryCliente, "TIPO_PESSOA") == QLatin1String("E"))
        return true;
    if (cep.trimmed().isEmpty())
        return false;
    // The query is closed first so that opening it runs with the new parameter, and closed again
    // once the answer is known.
    qryCEP.close();
    qryCEP.paramByName(QStringLiteral("CEP")).setAsString(cep);
    qryCEP.open();
    const bool achou = !qryCEP.isEmpty();
    qryCEP.close();
    if (!achou)
        frame::informa(QStringLiteral("O CEP %1 não está cadastrado.").arg(cep));
    return achou;
}

bool TF_Entidade2_Cliente::ValidaCNPJMatriz() {
    const QString matriz = textoCliente(qryCliente, "CGC_MATRIZ").trimmed();
    // Only type 'J' with a head office filled in is checked; an empty one is accepted.
    if (textoCliente(qryCliente, "TIPO_PESSOA") != QLatin1String("J") || matriz.isEmpty())
        return true;
    const QString valido = valorCliente(QStringLiteral("SELECT TALDA_MAT.CNPJ(:cnpj) AS VALIDO"),
                                        {{QStringLiteral("cnpj"), matriz}})
                               .toString();
    // Only the answer "N" refuses the number. The all-nines number is refused here as well,
    // whatever the function says of it.
    if (valido == QLatin1String("N") || matriz == QLatin1String("99.999.999/9999-99")) {
        frame::informa(QStringLiteral("CNPJ Matriz inválido! "));
        return false;
    }
    return true;
}

void TF_Entidade2_Cliente::HabilitaSituacao(double idEntidade) {
    // Counts as a client only when both exist: the relationship of type code 1 and the row in
    // CLIENTE. With just one of them the situation can still be changed.
    const bool cliente =
        !valorCliente(QStringLiteral("SELECT 1 FROM TALDA_VEN.RELACIONAMENTO_ENTIDADE R\n"
                                     "  JOIN TALDA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = "
                                     "R.ID_TIPO_ENTIDADE\n"
                                     " WHERE R.ID_ENTIDADE = :ID AND T.CODIGO_TIPO_ENTIDADE = 1\n"
                                     "   AND EXISTS (SELECT 1 FROM TALDA_FIN.CLIENTE C WHERE "
                                     "C.ID_ENTIDADE = R.ID_ENTIDADE)"),
                      {{QStringLiteral("ID"), idEntidade}})
             .isNull();
    DBESITUACAO->setEnabled(!cliente);
    sbPesquisaSituacao->setEnabled(!cliente);
    DBESITUACAO->setColor(cliente ? kClienteBotao : kClienteJanela);
    // The label and the description are only ever switched on here; for an existing client they
    // keep the state they had.
    if (!cliente) {
        lblSituacao->setEnabled(true);
        txtDescricaoSituacao->setEnabled(true);
    }
}

bool TF_Entidade2_Cliente::PermiteAlterarRegiao() {
    // The employee is found by the database session's login, ignoring case. No row or a null flag
    // means no permission.
    const plat::Value v = valorCliente(
        QStringLiteral("SELECT ALTERAR_REGIAO_VENDA AS ALTERA_REGIAO FROM TALDA_RH.FUNCIONARIO\n"
                       " WHERE UPPER(USERNAME) = UPPER(SESSION_USER) LIMIT 1"),
        {});
    // A client being inserted needs a region, so it may be set then without the employee's
    // permission.
    const bool pode =
        (!v.isNull() && v.toDouble() == 1) || qryCliente.state() == plat::DataSet::State::Insert;
    dbeRegiaoVenda->setEnabled(pode);
    sbPesquisaRegiao->setEnabled(pode);
    return pode;
}

void TF_Entidade2_Cliente::PreparaDetalhe(const QString& formaJuridica, const QString&) {
    // Only type 'J' has a head office to type, the same type ValidaCNPJMatriz checks.
    dbeCNPJMatriz->setEnabled(formaJuridica == QLatin1String("J"));
}

// The final-consumer flag from the client's CNAE codes. The update is made
// permanent at once with the session's commit, as the party's other pending
// changes are; the party's edit then goes on in a new transaction.
void TF_Entidade2_Cliente::AtualizaConsumidorFinal() {
    if (configInt(QStringLiteral("ATUALIZA_CONSUMIDOR_FINAL")) != 1)
        return;
    const plat::Value codigo = campoCliente(qryCliente, "CODIGO_CLIENTE").value();
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT COUNT(*) AS TOTAL, SUM(CASE WHEN N.REVENDA = 1 THEN 1 ELSE 0 END) AS REVENDA\n"
        "  FROM TALDA_VEN.CNAE_CLIENTE X JOIN TALDA_VEN.CNAE N ON N.ID_CNAE = X.ID_CNAE\n"
        " WHERE X.CODIGO_CLIENTE = :CODIGO"));
    q.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
    q.open();
    // True only when there are codes and none is marked for resale: three codes with no resale
    // give 1, three with one resale give 0. Without codes the sum is null, but the count of 0
    // already makes the result 0.
    const bool consumidor =
        campoCliente(q, "TOTAL").asInteger() > 0 && campoCliente(q, "REVENDA").asInteger() == 0;
    plat::Query u;
    u.sql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.CLIENTE SET CONSUMIDOR_FINAL = :VALOR WHERE CODIGO_CLIENTE = :CODIGO"));
    u.paramByName(QStringLiteral("VALOR")).setValue(consumidor ? 1 : 0);
    u.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
    u.execSql();
    ConfirmaTransacaoEntidade();
}

void TF_Entidade2_Cliente::InsereLimiteCredito(plat::DataSet& AQuery) {
    TF_Entidade2_Detalhe::InsereLimiteCredito(AQuery);
}

void TF_Entidade2_Cliente::B_SolicitarCreditoClick() {
    if (!B_SolicitarCredito->isEnabled())
        return;
    auto* lista = plat::Form::create<TF_Solicita_Alteracao_Limite_Credito>(nullptr);
    // The list form is released on both paths; an error is passed on to the caller only after
    // that.
    try {
        F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(
            QStringLiteral("ES"), campoCliente(qryCliente, "CODIGO_CLIENTE").asFloat());
    } catch (...) {
        lista->release();
        throw;
    }
    lista->release();
}

}  // namespace registry
