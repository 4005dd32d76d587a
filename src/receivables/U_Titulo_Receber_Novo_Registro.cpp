/*
 * Takes a title record from its defaults to its saved state, mostly through the events of
 * Q_Titulo_Receber. The button handlers pass that dataset to the detail form detalhe_, the insert
 * event fills a new row, the before-post event derives fields and runs the checks, and the
 * after-post event refreshes the form's state and may move the due date. A failed check shows its
 * message and throws SilentAbort, so the post does not go on. Two flags steer this: vSelecao lets
 * a post skip both checks and follow-up, and prorrogando_ marks the second post made to move the
 * due date.
 */
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QAbstractButton>

#include "core/Error.h"
#include "core/Fmt.h"
#include "frame/U_TALDA.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"

// The title record's life: the defaults of a new title, the checks before it
// is posted and what follows the post.

namespace receivables {

namespace {

// Turns a null field into an empty value, so that a query parameter set from it is null and not
// whatever value() holds for a null field.
plat::Value valorDe(const plat::Field& f) {
    return f.isNull() ? plat::Value() : f.value();
}

QString dataTexto(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Half to even, to cents: kept as the original computes the advance's total.
plat::Currency centavosPar(plat::Currency v) {
    // cem is the number of raw units in one cent. If the scale were 10000, cem would be 100: raw
    // 12350 splits into 123 cents and a rest of 50, a tie on an odd cent, and becomes 12400; raw
    // 12450 is a tie on an even cent and goes down to 12400 as well.
    const int64_t cem = plat::Currency::kScale / 100;
    int64_t r = v.raw();
    // The sign is taken off first and put back at the end, so that a negative amount rounds as the
    // mirror image of the positive one.
    const bool negativo = r < 0;
    if (negativo)
        r = -r;
    int64_t inteiro = r / cem;
    const int64_t resto = r % cem;
    if (resto * 2 > cem || (resto * 2 == cem && inteiro % 2 == 1))
        ++inteiro;
    return plat::Currency::fromRaw((negativo ? -inteiro : inteiro) * cem);
}
}  // namespace

void TF_Titulo_Receber_Novo::B_NovoClick() {
    // The detail form is used for new and existing records alike, so each handler sets b_parcela
    // for its own case: enabled here, disabled by B_AlteraClick.
    detalhe_->b_parcela->setEnabled(true);
    detalhe_->NovoRegistro(*Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_AlteraClick() {
    forms::TF_EntryGrid2::B_AlteraClick();
    detalhe_->b_parcela->setEnabled(false);
    detalhe_->AlteraRegistro(*Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_ExcluiClick() {
    forms::TF_EntryGrid2::B_ExcluiClick();
    detalhe_->ExcluiRegistro(*Q_Titulo_Receber);
}

// Tells whether the issue date may be typed: the row must be a new one of origin 'D' and a window
// of days must be configured. The parameter lookup stands last, so it runs only when the cheaper
// tests have passed. validaDataEmissao applies the same conditions when the row is posted.
bool TF_Titulo_Receber_Novo::habilitarDataEmissao() {
    plat::Query& q = *Q_Titulo_Receber;
    return q.active() && q.state() == plat::DataSet::State::Insert &&
           q.fieldByName(QStringLiteral("ORIGEM")).asString() == QLatin1String("D") &&
           diasEmissaoTituloAvulso() > 0;
}

int TF_Titulo_Receber_Novo::diasEmissaoTituloAvulso() {
    const plat::Value v =
        frame::LookupValue(QStringLiteral("TALDA_FIS.PARAMETRO_CONTABIL"),
                           QStringLiteral("VALOR_N"), QStringLiteral("NOME"), QString(),
                           plat::Value(QStringLiteral("p$dias_emissao_titulo_avulso")));
    // A parameter that is not set gives 0, which the callers take as no window: the date stays
    // closed to typing and is not checked on posting.
    return v.isNull() ? 0 : int(v.toInt());
}

// Stores one message against a title, with its own query and a key drawn from the sequence in the
// statement itself. The title's key arrives as a double and is cut to a whole number; a double
// holds whole numbers exactly up to 2 to the power 53.
void TF_Titulo_Receber_Novo::InsereInconsistencia(double sequencial_titulo_receber,
                                                  const QString& msg) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.TITULO_RECEB_INCONSISTENCIA "
        "(ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM) "
        "VALUES (NEXTVAL('TALDA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA'), :SEQUENCIAL_TITULO_RECEBER, "
        ":MENSAGEM)"));
    q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
        .setAsInteger(qint64(sequencial_titulo_receber));
    q.paramByName(QStringLiteral("MENSAGEM")).setAsString(msg);
    q.execSql();
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterInsert() {
    plat::Query& q = *Q_Titulo_Receber;
    auto campo = [&](const char* nome) -> plat::Field& {
        return q.fieldByName(QString::fromLatin1(nome));
    };
    // The key is drawn from the sequence as soon as the row is started, not when it is saved, so a
    // title that is given up leaves a gap in the numbers.
    const qint64 chave = frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_TITULO_RECEBER"));
    campo("CHAVE").setAsInteger(chave);
    // The key column too, so that the row, once saved, is changed and
    // deleted by it.
    campo("SEQUENCIAL_TITULO_RECEBER").setAsInteger(chave);
    // A company picked in the combo box wins; a key of 0 means none was picked, and the current
    // company is used. Both company fields start with the same value, and the currency index
    // further down is looked up from it.
    const qint64 escolhida = DBLookupComboBox1->keyValue().toInt();
    const plat::Value empresa =
        escolhida != 0 ? plat::Value(static_cast<long long>(escolhida)) : frame::CurrentCompany();
    campo("CODIGO_EMPRESA").setValue(empresa);
    campo("CODIGO_EMPRESA_LOCAL").setValue(empresa);
    // This has to follow the company fields if the exit handler is to find them filled. It is left
    // out when the title comes from a supplier advance or the detail form does not exist yet.
    if (!AdiantamentoFornecedorDetalhe && detalhe_)
        detalhe_->DBEdit11Exit();
    campo("ORIGEM").setAsString(QStringLiteral("D"));
    campo("MANUAL").setAsInteger(1);
    campo("SITUACAO_APROVACAO").setAsString(QStringLiteral("P"));
    campo("DESCRICAO_SITUACAO_APROVACAO").setAsString(QStringLiteral("Pendente"));
    campo("CODIGO_INDICE")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIS.EMPRESA"),
                                     QStringLiteral("CODIGO_INDICE"),
                                     QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
    campo("DATA_EMISSAO").setAsDateTime(QDateTime(plat::Clock::now().date(), QTime(0, 0)));
    // The species with the highest code is the default. If the table is empty, both species fields
    // stay unset.
    auto especie = frame::AbreConsulta(QStringLiteral(
        "SELECT CODIGO_ESPECIE, DESCRICAO FROM TALDA_FIN.ESPECIE_TITULO "
        "WHERE CODIGO_ESPECIE = (SELECT MAX(CODIGO_ESPECIE) FROM TALDA_FIN.ESPECIE_TITULO)"));
    if (!especie->isEmpty()) {
        campo("CODIGO_ESPECIE").setValue(especie->field(0).value());
        campo("DESCRICAO_ESPECIE_TITULO").setValue(especie->field(1).value());
    }
    campo("VALOR_FECHAMENTO_CAMBIO").setAsInteger(0);
    auto cifra = frame::AbreConsulta(
        QStringLiteral("SELECT I.CIFRA FROM TALDA_FIN.INDICE I JOIN TALDA.CONFIG_TALDA C "
                       "ON C.MOEDA_NACIONAL = I.CODIGO_INDICE"));
    if (!cifra->isEmpty())
        campo("CIFRA_MOEDA_NACIONAL").setValue(cifra->field(0).value());
    campo("NUMERO_TITULO_BANCO").setAsString(QStringLiteral("."));
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterEdit() {
    if (!detalhe_)
        return;
    // Buttons are found by name, DBRadioGroup1_ plus their index, and one that is not found is
    // passed over. The number of origins varies, hence the second limit in the loop: with 4 items
    // only buttons 2 and 3 are disabled.
    const int origens = int(detalhe_->DBRadioGroup1->items().size());
    auto botao = [&](int i) {
        return detalhe_->findChild<QAbstractButton*>(QStringLiteral("DBRadioGroup1_%1").arg(i));
    };
    for (int i = 2; i <= 5 && i < origens; ++i) {
        if (QAbstractButton* b = botao(i))
            b->setEnabled(false);
    }
    // A title of origin 'F' shown in the detail form also loses choices 0 and 1, and 6 when there
    // are seven. Together with the loop above this disables all seven, so its origin cannot be
    // changed. Nothing here enables the buttons again.
    if (detalhe_->isVisible() &&
        Q_Titulo_Receber->fieldByName(QStringLiteral("ORIGEM")).asString() == QLatin1String("F")) {
        for (int i : {0, 1}) {
            if (QAbstractButton* b = botao(i))
                b->setEnabled(false);
        }
        if (origens == 7) {
            if (QAbstractButton* b = botao(6))
                b->setEnabled(false);
        }
    }
}

// Does not return: it shows the message and then throws. The checks count on this and go on after
// the call as if the refused case were gone. The throw also leaves the before-post event, which
// keeps the row from being posted.
void TF_Titulo_Receber_Novo::abandona(const QString& text, plat::MsgType type) {
    plat::messageDlg(text, type, plat::Btn::Ok);
    throw plat::SilentAbort();
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforePost() {
    plat::Query& q = *Q_Titulo_Receber;
    // A post made with vSelecao set, or one in which "check" has changed, passes with no derived
    // fields and no checks. Any other edit made in the same post goes through unchecked with it.
    const plat::Field& check = q.fieldByName(QStringLiteral("check"));
    if (vSelecao || check.value() != check.oldValue())
        return;
    const bool inserindo = q.state() == plat::DataSet::State::Insert;
    const QString origem = q.fieldByName(QStringLiteral("ORIGEM")).asString();
    // MANUAL is set again because the origin may have been changed since the insert defaults were
    // filled: 'D' gives 1, anything else 0. On an existing title it is left alone.
    if (inserindo)
        q.fieldByName(QStringLiteral("MANUAL")).setAsInteger(origem == QLatin1String("D") ? 1 : 0);
    q.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_TITULO"),
                                     QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                                     QStringLiteral("CODIGO_ESPECIE"), QString(),
                                     q.fieldByName(QStringLiteral("CODIGO_ESPECIE")).value()));
    // Reopened on every checked post, since the title's company may have changed since the last
    // one. It must come before validaContaContabil, which reads from it whether a cost object is
    // compulsory.
    plat::Query& parametro = *detalhe_->Q_Parametro;
    parametro.close();
    parametro.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(valorDe(q.fieldByName(QStringLiteral("CODIGO_EMPRESA"))));
    parametro.open();
    // Only a new title is refused for origin 'F'; an existing one can still be edited and posted.
    if (inserindo && origem == QLatin1String("F")) {
        abandona(QStringLiteral("Não é possível incluir títulos com a Origem Faturamento!"),
                 plat::MsgType::Information);
    }
    // The title is described by its client's name or, when it has no client, by the description of
    // its account.
    const plat::Field& cliente = q.fieldByName(QStringLiteral("CODIGO_CLIENTE"));
    q.fieldByName(QStringLiteral("DESCRICAO_TITULO"))
        .setValue(cliente.isNull()
                      ? frame::LookupValue(QStringLiteral("TALDA_GER.EMPENHO"),
                                           QStringLiteral("DESCRICAO"),
                                           QStringLiteral("CODIGO_EMPENHO"), QString(),
                                           q.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value())
                      : frame::LookupValue(
                            QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                            QStringLiteral("CODIGO_CLIENTE"), QString(), cliente.value()));
    validaContaGrupo();
    validaContaContabil(inserindo);
    q.fieldByName(QStringLiteral("TIPO_COBRANCA"))
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_COBRANCA"),
                                     QStringLiteral("TIPO"), QStringLiteral("ID_ESPECIE_COBRANCA"),
                                     QString(),
                                     q.fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).value()));
    detalhe_->ValidaContaCorrente();
    detalhe_->Panel8->setVisible(
        !q.fieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).isNull());
    validaAdiantamento();
    validaPartes();
    validaDataEmissao();
    // Titles of any origin but 'F' take their creator and creation date as approver and approval
    // date. Values already present are kept, so posting again does not overwrite them.
    if (origem != QLatin1String("F")) {
        plat::Field& usuario = q.fieldByName(QStringLiteral("USUARIO_APROVA"));
        if (usuario.asString().isEmpty())
            usuario.setValue(valorDe(q.fieldByName(QStringLiteral("USUARIO_CRIACAO"))));
        plat::Field& data = q.fieldByName(QStringLiteral("DATA_APROVA"));
        if (data.isNull())
            data.setValue(valorDe(q.fieldByName(QStringLiteral("DATA_CRIACAO"))));
    }
}

// The account must be one of revenue ('R') or non-operating ('I') results.
void TF_Titulo_Receber_Novo::validaContaGrupo() {
    // The group's type is read through the account. An empty or unknown account finds no row,
    // leaves the type empty and is refused like a wrong type.
    auto grupo = std::make_unique<plat::Query>();
    grupo->sql().setText(QStringLiteral(
        "SELECT G.TIPO FROM TALDA_GER.EMPENHO E "
        "JOIN TALDA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO "
        "WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO"));
    grupo->paramByName(QStringLiteral("CODIGO_EMPENHO"))
        .setValue(valorDe(Q_Titulo_Receber->fieldByName(QStringLiteral("CODIGO_EMPENHO"))));
    grupo->open();
    const QString tipo = grupo->isEmpty() ? QString() : grupo->field(0).asString();
    if (tipo == QLatin1String("R") || tipo == QLatin1String("I"))
        return;
    // The setting changes only the wording, which speaks of an accounting account or of an
    // "empenho"; the rule is the same.
    abandona(
        detalhe_->plano_contas_unificado == 1
            ? QStringLiteral("A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou "
                             "'Não Operacionais' !")
            : QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou "
                             "'Não Operacionais' !"),
        plat::MsgType::Error);
}

void TF_Titulo_Receber_Novo::validaContaContabil(bool inserindo) {
    plat::Query& q = *Q_Titulo_Receber;
    plat::Field& objeto = q.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    // If the company has no parameter row, the cost object is not compulsory.
    const bool obrigatorio =
        !detalhe_->Q_Parametro->isEmpty() &&
        detalhe_->Q_Parametro->fieldByName(QStringLiteral("OBRIGATORIO_OBJETO_CUSTO"))
                .asInteger() == 1;
    // Looks at the text in the edit box, not at the field, and only for a new title, so an older
    // title without a cost object can still be changed.
    auto exigeObjeto = [&] {
        if (inserindo && obrigatorio && detalhe_->DBEdit15->text().trimmed().isEmpty())
            abandona(QStringLiteral("Objeto de Custo Obrigatório"), plat::MsgType::Error);
    };
    // Without the unified chart of accounts, this is the only rule that applies; the rest of the
    // method depends on the accounting account.
    if (detalhe_->plano_contas_unificado != 1) {
        exigeObjeto();
        return;
    }
    const plat::Field& empenho = q.fieldByName(QStringLiteral("CODIGO_EMPENHO"));
    // Called before Q_ContaContabil is read, so that the flags belong to this title's account. If
    // no account is loaded, both flags below count as 0.
    detalhe_->verifica_conta_contabil(empenho.asFloat());
    plat::Query& conta = *detalhe_->Q_ContaContabil;
    const bool temConta = conta.active() && !conta.isEmpty();
    const qint64 objetos =
        temConta ? conta.fieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO")).asInteger() : 0;
    const qint64 centro =
        temConta ? conta.fieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO")).asInteger() : 0;
    // The account takes cost objects, so the one given must be active and linked to that account.
    // A null cost object equals nothing in SQL, finds no row and is refused too, even where
    // exigeObjeto let it pass.
    if (objetos >= 1) {
        exigeObjeto();
        auto permitido = std::make_unique<plat::Query>();
        permitido->sql().setText(
            QStringLiteral("SELECT 1 FROM TALDA_GER.OBJETO_CUSTO O "
                           "JOIN TALDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO C ON C.CODIGO_OBJETO_CUSTO "
                           "= O.CODIGO_OBJETO_CUSTO "
                           "WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO "
                           "AND C.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL"));
        permitido->paramByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).setValue(valorDe(objeto));
        permitido->paramByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))
            .setValue(conta.fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).value());
        permitido->open();
        if (permitido->isEmpty()) {
            abandona(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! "
                                    "Verificar Tabela de Rateio! "),
                     plat::MsgType::Error);
        }
    }
    // Code and description are cleared together so that no description stays behind without its
    // code. This also happens when no account was loaded, as centro is then 0.
    if (centro == 0 && !objeto.isNull()) {
        objeto.clear();
        q.fieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).clear();
    }
    if (empenho.isNull())
        return;
    // The account must be active, have TIPO_EMPENHO_FINANCEIRO 1 and have no accounts below it. It
    // must also belong to the title's company, or to a company that lists the title's company in
    // FILIAL. One row is enough to pass.
    auto valida = std::make_unique<plat::Query>();
    valida->sql().setText(QStringLiteral(
        "SELECT 1 FROM TALDA_GER.EMPENHO E "
        "JOIN TALDA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO "
        "WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = "
        "1 "
        "AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA OR EXISTS (SELECT 1 FROM TALDA_FIS.FILIAL F "
        "WHERE F.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)) "
        "AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"));
    valida->paramByName(QStringLiteral("CODIGO_EMPENHO")).setValue(empenho.value());
    valida->paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(valorDe(q.fieldByName(QStringLiteral("CODIGO_EMPRESA"))));
    valida->open();
    if (valida->isEmpty()) {
        abandona(
            QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no "
                           "Módulo Financeiro! É necessário configurá-la no cadastro de Plano de "
                           "Contas! "),
            plat::MsgType::Error);
    }
}

// A title that gives back a supplier advance may not, with what was paid on
// the advance and its other reimbursements, exceed the advance.
void TF_Titulo_Receber_Novo::validaAdiantamento() {
    plat::Query& q = *Q_Titulo_Receber;
    // OUTROS leaves this title out because its stored value may be older than the one being
    // posted; the new value is taken from the field and added below. Counting both would charge
    // the title twice. COALESCE turns a sum over no rows into 0.
    auto a = std::make_unique<plat::Query>();
    a->sql().setText(QStringLiteral(
        "SELECT A.DATA_CRIACAO, A.VALOR_ADIANTAMENTO, "
        "       (SELECT COALESCE(SUM(V.VALOR_PAGO), 0) FROM TALDA_MAT.VENCIMENTOS_NOTA V "
        "         WHERE V.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA) VALOR_PAGO, "
        "       (SELECT COALESCE(SUM(T.VALOR), 0) FROM TALDA_FIN.ADIANTAMENTO_RESARCIMENTO O "
        "          JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
        "O.SEQUENCIAL_TITULO_RECEBER "
        "         WHERE O.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR "
        "           AND O.SEQUENCIAL_TITULO_RECEBER <> R.SEQUENCIAL_TITULO_RECEBER) OUTROS "
        "  FROM TALDA_FIN.ADIANTAMENTO_RESARCIMENTO R "
        "  JOIN TALDA_FIN.ADIANTAMENTO_FORNECEDOR A ON A.ID_ADIANTAMENTO_FORNECEDOR = "
        "R.ID_ADIANTAMENTO_FORNECEDOR "
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    a->paramByName(QStringLiteral("CHAVE"))
        .setValue(valorDe(q.fieldByName(QStringLiteral("CHAVE"))));
    a->open();
    // No row means the title is not linked to any advance, and there is no limit to keep.
    if (a->isEmpty())
        return;
    const plat::Currency valor = q.fieldByName(QStringLiteral("VALOR")).asCurrency();
    const plat::Currency pago = a->fieldByName(QStringLiteral("VALOR_PAGO")).asCurrency();
    const plat::Currency outros = a->fieldByName(QStringLiteral("OUTROS")).asCurrency();
    const plat::Currency adiantamento =
        a->fieldByName(QStringLiteral("VALOR_ADIANTAMENTO")).asCurrency();
    // Reaching the advance exactly is allowed. With an advance of 1000.00, 300.00 paid and 200.00
    // in other reimbursements, this title may be 500.00, giving 1000.00, but 500.01 gives 1000.01
    // and is refused. Both sides are rounded to cents first, so smaller fractions do not decide
    // the result.
    if (centavosPar(valor + pago + outros) <= centavosPar(adiantamento))
        return;
    const QString formato = QStringLiteral("####0.00");
    abandona(QStringLiteral("Este título pertence a um Adiantamento de Fornecedores do dia ") +
                 dataTexto(a->fieldByName(QStringLiteral("DATA_CRIACAO")).asDateTime().date()) +
                 QStringLiteral(".A somatória dos ressarcimentos: ") +
                 plat::fmt::formatFloat(formato, valor + outros) +
                 QStringLiteral(" com valor compensado :") + plat::fmt::formatFloat(formato, pago) +
                 QStringLiteral(", ultrapassa o valor do adiantamento:") +
                 plat::fmt::formatFloat(formato, adiantamento) +
                 QStringLiteral(". Por Favor, verifique!"),
             plat::MsgType::Warning);
}

void TF_Titulo_Receber_Novo::validaPartes() {
    plat::Query& q = *Q_Titulo_Receber;
    // A party counts as active only if its row leads to an entity and that entity is active; a
    // code with no entity is treated as inactive.
    auto ativa = [](const QString& tabela, const QString& chave, const plat::Value& codigo) {
        const plat::Value entidade =
            frame::LookupValue(tabela, QStringLiteral("ID_ENTIDADE"), chave, QString(), codigo);
        return !entidade.isNull() && frame::EntidadeAtiva(entidade.toInt()) == 1;
    };
    const plat::Field& cliente = q.fieldByName(QStringLiteral("CODIGO_CLIENTE"));
    // Each party is checked only when its code and its name are both filled, so a title without an
    // issuer or agent passes. For the client a code of 0 also counts as none, while the other two
    // are tested for null.
    if (cliente.asFloat() > 0 &&
        !q.fieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).asString().isEmpty() &&
        !ativa(QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
               cliente.value())) {
        abandona(
            QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o "
                           "Cadastro de Entidades! "),
            plat::MsgType::Error);
    }
    const plat::Field& emitente = q.fieldByName(QStringLiteral("CODIGO_CLIENTE_EMITENTE"));
    if (!emitente.isNull() && !q.fieldByName(QStringLiteral("EMITENTE")).asString().isEmpty() &&
        !ativa(QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
               emitente.value())) {
        abandona(
            QStringLiteral("Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o "
                           "Cadastro de Entidades! "),
            plat::MsgType::Error);
    }
    const plat::Field& agente = q.fieldByName(QStringLiteral("CODIGO_REPRESENTANTE"));
    if (!agente.isNull() &&
        !q.fieldByName(QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE")).asString().isEmpty() &&
        !ativa(QStringLiteral("TALDA_FIN.REPRESENTANTE"), QStringLiteral("CODIGO_REPRESENTANTE"),
               agente.value())) {
        abandona(
            QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o "
                           "Cadastro de Entidades! "),
            plat::MsgType::Error);
    }
}

// A manual title may be dated only within the company's window back from today.
void TF_Titulo_Receber_Novo::validaDataEmissao() {
    plat::Query& q = *Q_Titulo_Receber;
    // Only a new row of origin 'D' is checked, so an older title can be edited after its issue
    // date has left the window.
    if (q.state() != plat::DataSet::State::Insert ||
        q.fieldByName(QStringLiteral("ORIGEM")).asString() != QLatin1String("D")) {
        return;
    }
    const int dias = diasEmissaoTituloAvulso();
    if (dias <= 0)
        return;
    const QDate hoje = plat::Clock::now().date();
    // Both ends of the window are allowed. With 5 days and today the 20th, the 15th to the 20th
    // pass, while the 14th and the 21st are refused. An empty or invalid date is refused as well.
    const QDate primeira = hoje.addDays(-dias);
    const QDate emissao = q.fieldByName(QStringLiteral("DATA_EMISSAO")).asDateTime().date();
    if (emissao.isValid() && emissao >= primeira && emissao <= hoje) {
        // Once the date has been accepted, its edit is closed to further typing.
        frame::SetEditsWritable(detalhe_->DBDateEdit1, false);
        return;
    }
    plat::messageBox(QStringLiteral("Data de Emissão não permitida!\n Informe uma data entre ") +
                         dataTexto(primeira) + QStringLiteral(" e ") + dataTexto(hoje),
                     QStringLiteral("Atenção"), plat::MsgType::Warning, plat::Btn::Ok);
    throw plat::SilentAbort();
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost() {
    // Skipped for the second post made by prorrogaVencimento; without this test that post would
    // start another round of the same work.
    if (!vSelecao && !prorrogando_) {
        plat::Query& q = *Q_Titulo_Receber;
        id_adiantamento_fornecedor = 0;
        // Where data replication is in use, the company can no longer be changed once the title
        // has been posted with one.
        if (frame::ConfigValue(QStringLiteral("UTILIZA_REPLICACAO_DADOS")).toInt() == 1 &&
            !q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).isNull()) {
            frame::SetEditsWritable(detalhe_->DBEdit30, false);
            detalhe_->b_empresa->setEnabled(false);
        }
        // The posted bank and account become the values that the detail form holds as the old
        // ones.
        detalhe_->old_banco = q.fieldByName(QStringLiteral("CODIGO_BANCO")).asFloat();
        detalhe_->old_conta = q.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).asFloat();
        prorrogaVencimento();
    }
    // Reset after every post, so the flag covers a single one and the next post is checked again
    // unless the caller sets it anew.
    vSelecao = false;
}

// A due date that falls on a day the company does not work moves to the
// next one. The record is posted again; the save that posted it writes it.
void TF_Titulo_Receber_Novo::prorrogaVencimento() {
    plat::Query& q = *Q_Titulo_Receber;
    const plat::Field& vencimento = q.fieldByName(QStringLiteral("DATA_VENCIMENTO"));
    if (vencimento.isNull())
        return;
    // The database works out the date, using the title's local company. No row, a null result or
    // the same day leaves the title as posted.
    auto p = std::make_unique<plat::Query>();
    p->sql().setText(
        QStringLiteral("SELECT PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:CODIGO_EMPRESA, "
                       ":DATA_VENCIMENTO) DATA FROM DUAL"));
    p->paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(valorDe(q.fieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))));
    p->paramByName(QStringLiteral("DATA_VENCIMENTO")).setAsDate(vencimento.asDateTime().date());
    p->open();
    if (p->isEmpty() || p->field(0).isNull())
        return;
    const QDate nova = p->field(0).asDateTime().date();
    if (nova == vencimento.asDateTime().date())
        return;
    // The flag is up before the row is edited and posted, and is cleared on failure as well as on
    // success. If it stayed set, later posts would skip their follow-up and no due date would be
    // moved again. The exception is passed on to whoever started the first post.
    prorrogando_ = true;
    try {
        q.edit();
        // Only the day is kept, with the time set to midnight. If the due date is Saturday the
        // 14th and the function returns Monday the 16th, the title is posted again with the 16th
        // at 00:00.
        q.fieldByName(QStringLiteral("DATA_VENCIMENTO"))
            .setAsDateTime(QDateTime(nova, QTime(0, 0)));
        q.post();
    } catch (...) {
        prorrogando_ = false;
        throw;
    }
    prorrogando_ = false;
}

}  // namespace receivables
