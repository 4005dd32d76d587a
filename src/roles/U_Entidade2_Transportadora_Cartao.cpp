/*
 * Runs a carrier's freight-card tab, from its controls and lookup lists to the two service calls.
 * The edits are bound to the carrier row, while the three combos know only their lists:
 * mostraListas copies the row's keys into them and GravaListas copies the choices back. Abre has
 * to run before the lists hold anything. Each service call first passes leRegistro and
 * cnpjEmDigitos, then calls the service, writes the log and shows the answer; the query also
 * stores the status on the row, while the inclusion only reads what is already in the database.
 */
#include "roles/U_Entidade2_Transportadora_Cartao.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Transportadora.h"
#include "roles/U_Entidade2_Transportadora_Subcontratacao.h"

namespace roles {

namespace {

// Gives an empty string for a null date, which lets camposInclusao test for a missing date with
// isEmpty and fall back to another column.
QString data(const plat::Field& f) {
    return f.isNull() ? QString() : f.asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
}

QString texto(const plat::DataSet& q, const char* nome) {
    return Campo(const_cast<plat::DataSet&>(q), nome).asString();
}

// Phones are stored as (DD)NNNN-NNNN: the area code's two digits after the
// parenthesis, the number after it.
QString ddd(const QString& fone) {
    // For "(11)3333-4444", mid(1, 2) is "11" and the result "011". An empty phone gives just "0".
    return QStringLiteral("0") + fone.mid(1, 2);
}
// The hyphen goes first, then the four characters of "(11)" are skipped: "(11)98765-4321" becomes
// "(11)987654321" and then "987654321". Four characters or fewer give an empty string.
QString numeroFone(const QString& fone) {
    return QString(fone).remove(QLatin1Char('-')).mid(4, 13);
}

// Pads with zeros on the left to nine characters, so "12345678" becomes "012345678". A longer
// value is passed on uncut, because rightJustified truncates only when asked to.
QString rntrc(const QString& r) {
    return r.trimmed().rightJustified(9, QLatin1Char('0'));
}

}  // namespace

// tela.Subcontratacao must already exist, because monta dereferences it. The queries get their
// text here but stay closed until Abre.
AbaCartao::AbaCartao(TF_Entidade2_Transportadora& tela, QWidget* grupo) : tela_(tela) {
    Q_TipoCartao.sql().setText(QStringLiteral("SELECT * FROM TALDA_FIS.V_TIPO_CARTAO"));
    Q_Operadora.sql().setText(QStringLiteral("SELECT * FROM TALDA_VEN.V_OPERADORA_CELULAR"));
    Q_TipoPropriedade.sql().setText(QStringLiteral("SELECT * FROM TALDA_FIS.V_TIPO_PROPRIEDADE"));
    monta(grupo);
}

// Builds both pages and wires their events. The local lambdas capture by reference and are used
// only during this call; the handlers that outlive it capture this or the subcontracting tab, so
// both must be alive whenever a control fires.
void AbaCartao::monta(QWidget* grupo) {
    auto* layout = new QVBoxLayout(grupo);
    PageControl2 = new plat::PageControl(QStringLiteral("PageControl2"), grupo);
    tsDadosCartao =
        PageControl2->addPage(QStringLiteral("tsDadosCartao"), QStringLiteral("Dados do Cartão"));
    tsPortador = PageControl2->addPage(QStringLiteral("tsPortador"), QStringLiteral("Portador"));
    PageControl2->onPageChange = [this](plat::PageControl&) { PageControl2Changing(); };
    layout->addWidget(PageControl2);
    auto* botoes = new QHBoxLayout;
    SpeedButton2 =
        new plat::SpeedButton(QStringLiteral("SpeedButton2"), QStringLiteral("Consultar"), grupo);
    SpeedButton3 = new plat::SpeedButton(QStringLiteral("SpeedButton3"),
                                         QStringLiteral("Incluir Cartão"), grupo);
    SpeedButton2->onClick = [this](QWidget&) { SpeedButton2Click(); };
    SpeedButton3->onClick = [this](QWidget&) { SpeedButton3Click(); };
    botoes->addWidget(SpeedButton2);
    botoes->addWidget(SpeedButton3);
    botoes->addStretch();
    layout->addLayout(botoes);

    plat::DataSource* ds = &tela_.DsqryTransportadora;
    const auto edita = [&](QWidget* p, const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), p);
        e->setDataField(ds, QString::fromLatin1(campo));
        return e;
    };
    // The combo gets a list but no row field, which is why its key has to be moved by mostraListas
    // and GravaListas. Qt emits activated for the user's choice and not for a key set in code, so
    // showing a row does not put it into edit.
    const auto lista = [&](QWidget* p, const char* nome, plat::DataSource* fonte,
                           const char* chave) {
        auto* l = new plat::DBLookupCombo(QString::fromLatin1(nome), p);
        l->setListSource(fonte, QString::fromUtf8(chave), QStringLiteral("Descrição"));
        // Choosing from a list is a change of the row.
        QObject::connect(l, &QComboBox::activated, l, [this] { tela_.EditaLinha(); });
        return l;
    };

    auto* cartao = new QGridLayout(tsDadosCartao);
    int linha = 0;
    dbeBanco = edita(tsDadosCartao, "dbeBanco", "CODIGO_BANCO");
    btnPesquisaBanco = new plat::SpeedButton(QStringLiteral("btnPesquisaBanco"),
                                             QStringLiteral("..."), tsDadosCartao);
    txtBanco = new plat::DBText(QStringLiteral("txtBanco"), tsDadosCartao);
    txtBanco->setDataField(ds, QStringLiteral("DESCRICAO_BANCO"));
    Destaca(txtBanco);
    registry::LinhaGrade(cartao, linha, QStringLiteral("Banco"),
                         {dbeBanco, btnPesquisaBanco, txtBanco});
    LigaPesquisa(
        dbeBanco, btnPesquisaBanco, [this] { btnPesquisaBancoClick(); },
        [this] { dbeBancoExit(); });
    dbeNumeroCartao = edita(tsDadosCartao, "dbeNumeroCartao", "NUMERO_CARTAO");
    registry::LinhaGrade(cartao, linha, QStringLiteral("Número Cartão"), {dbeNumeroCartao});
    DBLookupComboBox1 = lista(tsDadosCartao, "DBLookupComboBox1", &DS_TipoCartao, "Código");
    registry::LinhaGrade(cartao, linha, QStringLiteral("Tipo Cartão"), {DBLookupComboBox1});
    dbeNumeroControle = edita(tsDadosCartao, "dbeNumeroControle", "NUMERO_CONTROLE");
    registry::LinhaGrade(cartao, linha, QStringLiteral("Número Controle"), {dbeNumeroControle});
    dbeStatus = edita(tsDadosCartao, "dbeStatus", "STATUS");
    dbeStatus->setReadOnly(true);
    registry::LinhaGrade(cartao, linha, QStringLiteral("Status"), {dbeStatus});
    cartao->setRowStretch(linha, 1);

    auto* portador = new QGridLayout(tsPortador);
    linha = 0;
    dbePortadorNome = edita(tsPortador, "dbePortadorNome", "PORTADOR_NOME");
    registry::LinhaGrade(portador, linha, QStringLiteral("Nome"), {dbePortadorNome});
    dbePortadorRG = edita(tsPortador, "dbePortadorRG", "PORTADOR_RG");
    registry::LinhaGrade(portador, linha, QStringLiteral("RG"), {dbePortadorRG});
    dbePortadorCPF = new registry::TDBMaskEdit(QStringLiteral("dbePortadorCPF"), tsPortador);
    dbePortadorCPF->setDataField(ds, QStringLiteral("PORTADOR_CPF"));
    registry::LinhaGrade(portador, linha, QStringLiteral("CPF"), {dbePortadorCPF});
    dbePortadorNascimento =
        new plat::DBDateEdit(QStringLiteral("dbePortadorNascimento"), tsPortador);
    dbePortadorNascimento->setDataField(ds, QStringLiteral("PORTADOR_DATA_NASCIMENTO"));
    DataDoInicio(dbePortadorNascimento);
    registry::LinhaGrade(portador, linha, QStringLiteral("Data Nascimento"),
                         {dbePortadorNascimento});
    DBLookupComboBox2 = lista(tsPortador, "DBLookupComboBox2", &DS_Operadora, "ID");
    registry::LinhaGrade(portador, linha, QStringLiteral("Operadora Celular"), {DBLookupComboBox2});
    DBLookupComboBox3 = lista(tsPortador, "DBLookupComboBox3", &DS_TipoPropriedade, "ID");
    registry::LinhaGrade(portador, linha, QStringLiteral("Tipo Propriedade"), {DBLookupComboBox3});
    dbeResideDesde = new plat::DBDateEdit(QStringLiteral("dbeResideDesde"), tsPortador);
    dbeResideDesde->setDataField(ds, QStringLiteral("RESIDE_DESDE"));
    DataDoInicio(dbeResideDesde);
    registry::LinhaGrade(portador, linha, QStringLiteral("Reside Desde"), {dbeResideDesde});
    portador->setRowStretch(linha, 1);

    // These edits answer like the local company's: leaving one reads its
    // name again, F3 searches it.
    AbaSubcontratacao& sub = *tela_.Subcontratacao;
    // The element type is spelled out because dbePortadorCPF is a TDBMaskEdit pointer and a mixed
    // list would not deduce. The handlers refer to the Subcontratacao object itself, not to the
    // local name sub, so they stay valid after monta returns for as long as that tab lives.
    for (plat::DBEdit* e : std::initializer_list<plat::DBEdit*>{
             dbeNumeroCartao, dbeNumeroControle, dbePortadorNome, dbePortadorRG, dbePortadorCPF})
        LigaPesquisa(
            e, sub.btnEmpresaLocalPag, [&sub] { sub.btnEmpresaLocalPagClick(); },
            [&sub] { sub.dbeEmpresaLocalPagExit(); });
}

void AbaCartao::DefineMascaraCpf(const QString& mascara) {
    dbePortadorCPF->setEditMask(mascara);
}

// ---------------------------------------------------------------- the lists

void AbaCartao::Abre() {
    Q_TipoCartao.open();
    Q_Operadora.open();
    Q_TipoPropriedade.open();
    mostraListas();
}

// With no open query or no row the combos get a null key, so nothing from the previous carrier
// stays on show.
void AbaCartao::mostraListas() {
    plat::DataSet& q = tela_.QryTransportadora;
    const bool linha = q.active() && !q.isEmpty();
    DBLookupComboBox1->setKeyValue(linha ? Campo(q, "TIPO_CARTAO").value() : plat::Value());
    DBLookupComboBox2->setKeyValue(linha ? Campo(q, "OPERADORA_CELULAR").value() : plat::Value());
    DBLookupComboBox3->setKeyValue(linha ? Campo(q, "TIPO_PROPRIEDADE").value() : plat::Value());
}

// Writes into the row without putting it into edit, so the caller must have done that.
void AbaCartao::GravaListas() {
    const std::pair<plat::DBLookupCombo*, const char*> listas[] = {
        {DBLookupComboBox1, "TIPO_CARTAO"},
        {DBLookupComboBox2, "OPERADORA_CELULAR"},
        {DBLookupComboBox3, "TIPO_PROPRIEDADE"}};
    for (const auto& [lista, coluna] : listas) {
        // Null and 0 both mean that nothing was chosen, and the column then keeps its value: a key
        // of 3 is written, while the 0 left by LimpaListas is skipped.
        const plat::Value chave = lista->keyValue();
        if (!chave.isNull() && chave.toInt() != 0)
            Campo(tela_.QryTransportadora, coluna).setValue(chave);
    }
}

void AbaCartao::LimpaListas() {
    for (plat::DBLookupCombo* l : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3})
        l->setKeyValue(plat::Value(0));
}

// A person holds its own card: the holder is the party. A firm names the
// person who holds it.
void AbaCartao::PageControl2Changing() {
    // The fields start out locked, and each early return below leaves them so. Only a firm's row
    // in edit reaches the loop that unlocks them.
    for (plat::DBEdit* e :
         {dbePortadorNome, dbePortadorRG, static_cast<plat::DBEdit*>(dbePortadorCPF)})
        e->setEnabled(false);
    plat::DataSet& q = tela_.QryTransportadora;
    if (!q.editing())
        return;
    plat::Query& e = EntidadeAberta().qryEntidade;
    // For a party that is not "J", the party's name, RG and CPF overwrite whatever the holder
    // columns held, on each page change during an edit. The date of birth is not copied.
    if (Campo(e, "TIPO_ENTIDADE").asString() != QLatin1String("J")) {
        Campo(q, "PORTADOR_NOME").setValue(Campo(e, "NOME").value());
        Campo(q, "PORTADOR_RG").setValue(Campo(e, "NUMERO_RG").value());
        Campo(q, "PORTADOR_CPF").setValue(Campo(e, "CPF_CNPJ").value());
        return;
    }
    for (plat::DBEdit* ed :
         {dbePortadorNome, dbePortadorRG, static_cast<plat::DBEdit*>(dbePortadorCPF)})
        ed->setEnabled(true);
}

// ---------------------------------------------------------------- bank

void AbaCartao::btnPesquisaBancoClick() {
    // The code is the second column of this SELECT, which is what resultado = 2 points at;
    // changing the column order means changing both.
    frame::PesquisaCampo c;
    c.edit = dbeBanco;
    c.sql = QStringLiteral(
        "SELECT /*PRG # 4371*/ Nome \"Nome\", Codigo_Banco \"Código\" FROM TALDA_FIN.Banco "
        "WHERE nome like :wordsearch");
    c.resultado = 2;
    c.dialogo = frame::PesquisaDialogo::Global;
    c.campo = QStringLiteral("CODIGO_BANCO");
    c.saida = [this] { dbeBancoExit(); };
    frame::Pesquisa(tela_.QryTransportadora, c);
}

void AbaCartao::dbeBancoExit() {
    plat::DataSet& q = tela_.QryTransportadora;
    // DESCRICAO_BANCO is only written while the row is in edit, so merely passing through the
    // field on a browsed row neither changes it nor runs the lookup.
    if (!q.editing() || Campo(q, "CODIGO_BANCO").isNull())
        return;
    Campo(q, "DESCRICAO_BANCO")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("NOME"),
                                     QStringLiteral("CODIGO_BANCO"), {},
                                     Campo(q, "CODIGO_BANCO").value()));
}

// ---------------------------------------------------------------- the calls

// The service's registration and its card resource; the call carries no
// user or password, so neither is read.
bool AbaCartao::leRegistro(Registro& r) {
    plat::Query api;
    api.sql().setText(
        QStringLiteral("SELECT ID_INTEGRACAO_API, NOME, URL\n"
                       "  FROM TALDA_MAT.INTEGRACAO_API\n"
                       " WHERE UPPER(NOME) = :NOME"));
    api.paramByName(QStringLiteral("NOME")).setAsString(QStringLiteral("PAMCARD"));
    api.open();
    if (api.isEmpty()) {
        frame::aviso(
            QStringLiteral("ATENÇÃO! Não foi encontrado nenhum cadastro de API referente "
                           "a PamCard para executar a consulta."));
        return false;
    }
    plat::Query recurso;
    // The resource is looked up within the API just found. Both buttons come through here, so both
    // log under the FINDCARD resource and IDENTIFICADOR tells their rows apart.
    recurso.sql().setText(
        QStringLiteral("SELECT ID_INTEGRACAO_RECURSO, NOME_RECURSO\n"
                       "  FROM TALDA_MAT.INTEGRACAO_RECURSO\n"
                       " WHERE UPPER(NOME_RECURSO) = 'FINDCARD'\n"
                       "   AND ID_INTEGRACAO_API = :ID_INTEGRACAO_API"));
    recurso.paramByName(QStringLiteral("ID_INTEGRACAO_API"))
        .setValue(Campo(api, "ID_INTEGRACAO_API").value());
    recurso.open();
    if (recurso.isEmpty()) {
        frame::aviso(
            QStringLiteral("ATENÇÃO! Não foi encontrado nenhum cadastro do recurso "
                           "referente a consulta de cartão da PamCard."));
        return false;
    }
    // r is filled only when both rows exist; a false return leaves it untouched, and the user has
    // already been told why.
    r.url = Campo(api, "URL").asString();
    r.recurso = Campo(recurso, "ID_INTEGRACAO_RECURSO").value();
    return true;
}

// The log keys each call by the company's CNPJ as a number: a CNPJ that is
// not one would lose the log row of a call already made.
bool AbaCartao::cnpjEmDigitos() {
    // Between 1 and 20 digits and nothing else: "12345678" passes, while an empty text or "12.345"
    // is refused with a message. Both callers test this before the call goes out, since gravaLog
    // casts the same text to numeric after it.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,20}$"));
    if (digitos.match(tela_.CNPJ_Empresa).hasMatch())
        return true;
    frame::erro(QStringLiteral("O CNPJ da empresa (%1) deve conter somente números para a "
                               "comunicação com a PamCard.")
                    .arg(tela_.CNPJ_Empresa));
    return false;
}

void AbaCartao::gravaLog(const plat::Value& recurso, const QDateTime& quando,
                         const QString& identificador, const QString& situacao,
                         const TReturnPamCard& retorno, const ARFields& enviados) {
    // JSON_ENVIO gets plain text: one "title = value" for each field sent, followed by a carriage
    // return, the last one included.
    QString envio;
    for (const RFields& f : enviados)
        envio += TTComunicacaoPamCard::fieldsTitle(f.field) + QLatin1String(" = ") + f.value +
                 QLatin1Char('\r');
    plat::Query log;
    log.sql().setText(QStringLiteral(
        "INSERT INTO TALDA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO,\n"
        "       TIMESTAMP_LOG, IDENTIFICADOR, CHAVE, SITUACAO, JSON_RETORNO, MENSAGEM_RETORNO,\n"
        "       RESOLVE_INTEGRACAO, JSON_ENVIO)\n"
        "VALUES (NEXTVAL('TALDA_MAT.SQ_INTEGRACAO_LOG'), :ID_INTEGRACAO_RECURSO,\n"
        "       :TIMESTAMP_LOG, :IDENTIFICADOR, CAST(:CHAVE AS numeric), :SITUACAO,\n"
        "       :JSON_RETORNO, :MENSAGEM_RETORNO, :RESOLVE_INTEGRACAO, :JSON_ENVIO)"));
    log.paramByName(QStringLiteral("ID_INTEGRACAO_RECURSO")).setValue(recurso);
    log.paramByName(QStringLiteral("TIMESTAMP_LOG")).setValue(plat::Value(quando));
    log.paramByName(QStringLiteral("IDENTIFICADOR")).setAsString(identificador);
    log.paramByName(QStringLiteral("CHAVE")).setAsString(tela_.CNPJ_Empresa);
    log.paramByName(QStringLiteral("SITUACAO")).setAsString(situacao);
    log.paramByName(QStringLiteral("JSON_RETORNO")).setAsString(retorno.toString());
    log.paramByName(QStringLiteral("MENSAGEM_RETORNO")).setAsString(retorno.valor(2));
    // A nonzero result code marks the row with 1, a zero code with 0. SpeedButton3Click derives
    // its "Erro de Inclusão" from the same code, so the two columns agree for an inclusion.
    log.paramByName(QStringLiteral("RESOLVE_INTEGRACAO"))
        .setValue(plat::Value(retorno.codigoResultado() != 0 ? 1 : 0));
    log.paramByName(QStringLiteral("JSON_ENVIO")).setAsString(envio);
    log.execSql();
}

// "Consultar": the card's status, stored on the row and the row saved.
void AbaCartao::SpeedButton2Click() {
    plat::DataSet& q = tela_.QryTransportadora;
    // The number comes from the row in memory, so one not yet saved counts too. A closed or empty
    // query gives an empty text and ends in the same message as a blank card.
    const QString cartao = q.active() && !q.isEmpty() ? texto(q, "NUMERO_CARTAO") : QString();
    if (cartao.trimmed().isEmpty()) {
        frame::aviso(QStringLiteral("Não existe cartão cadastrado. Verifique."));
        return;
    }
    Registro registro;
    if (!leRegistro(registro) || !cnpjEmDigitos())
        return;
    TTComunicacaoPamCard servico;
    servico.URLServico = registro.url;
    const ARFields campos = {{fContratanteDocNum, tela_.CNPJ_Empresa}, {fCartaoNum, cartao}};
    const auto retorno = servico.getPamCard(cFinCard, campos);
    const QString situacao = retorno->valor(7);
    // The query is logged with today's date at midnight; the exact time goes into STATUS below.
    // The log is written before the row is touched.
    gravaLog(registro.recurso, QDateTime(QDate::currentDate(), QTime(0, 0)),
             QStringLiteral("FindCard"), situacao, *retorno, campos);
    frame::informa(retorno->valor(2));
    // EditaLinha comes first because a field is then changed. GravaDetalhe saves the row, and with
    // it any other edits pending on it.
    tela_.EditaLinha();
    Campo(q, "STATUS")
        .setAsString(situacao + QLatin1String(" - ") +
                     QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    GravaDetalhe(q);
}

// "Incluir Cartão": the stored card and holder registered at the service.
void AbaCartao::SpeedButton3Click() {
    // Reads the database rather than the row on screen, so edits not yet saved are not sent. The
    // inner join drops a carrier whose RNTRC is null or blank, which is what the message below
    // reports. The lateral join takes one employee row at most, the first by company and code, so
    // a party employed twice does not double the result; a party with none still comes through
    // with those columns null.
    plat::Query dados;
    dados.sql().setText(QStringLiteral(
        "SELECT E.TIPO_ENTIDADE, E.NOME, E.CPF_CNPJ, E.NUMERO_RG, E.DATA_NASCIMENTO,\n"
        "       E.ENDERECO, E.NUMERO, E.COMPLEMENTO_ENDERECO, E.BAIRRO, E.CIDADE, E.UF, E.CEP,\n"
        "       E.FONE, E.CELULAR, P.DESCRICAO AS DESCRICAO_PAIS,\n"
        "       F.UF_EMISSAO_RG, F.DATA_EMISSAO_RG, F.SEXO,\n"
        "       T.NUMERO_CARTAO, T.PORTADOR_CPF, T.PORTADOR_RG, T.PORTADOR_NOME,\n"
        "       T.PORTADOR_DATA_NASCIMENTO, T.TIPO_PROPRIEDADE, T.RESIDE_DESDE,\n"
        "       T.OPERADORA_CELULAR, T.RNTRC\n"
        "  FROM TALDA_VEN.ENTIDADE E\n"
        "  LEFT JOIN TALDA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS\n"
        "  LEFT JOIN LATERAL (SELECT FU.UF_EMISSAO_RG, FU.DATA_EMISSAO_RG, FU.SEXO\n"
        "                       FROM TALDA_RH.FUNCIONARIO FU\n"
        "                      WHERE FU.ID_ENTIDADE = E.ID_ENTIDADE\n"
        "                      ORDER BY FU.CODIGO_EMPRESA, FU.CODIGO_FUNCIONARIO\n"
        "                      LIMIT 1) F ON TRUE\n"
        "  JOIN TALDA_VEN.TRANSPORTADORA T\n"
        "    ON T.ID_ENTIDADE = E.ID_ENTIDADE AND TRIM(T.RNTRC) <> ''\n"
        " WHERE E.ID_ENTIDADE = :ID_ENTIDADE"));
    dados.paramByName(QStringLiteral("ID_ENTIDADE"))
        .setValue(Campo(EntidadeAberta().qryEntidade, "ID_ENTIDADE").value());
    dados.open();
    if (dados.isEmpty()) {
        frame::aviso(
            QStringLiteral("Verifique o RNTRC está preenchido na aba Conhecimento de Transporte."));
        return;
    }
    Registro registro;
    if (!leRegistro(registro) || !cnpjEmDigitos())
        return;
    TTComunicacaoPamCard servico;
    servico.URLServico = registro.url;
    const ARFields campos = camposInclusao(dados);
    const auto retorno = servico.getPamCard(cInsertCardFreight, campos);
    const QString situacao = retorno->codigoResultado() != 0 ? QStringLiteral("Erro de Inclusão")
                                                             : QStringLiteral("Inclusão OK");
    gravaLog(registro.recurso, QDateTime::currentDateTime(), QStringLiteral("InsertCardFreight"),
             situacao, *retorno, campos);
    frame::informa(retorno->toString());
}

// Turns the query's current row into the field list of the call. A person ("F") holds the card in
// their own name; otherwise the holder's name and CPF come from the PORTADOR columns and the party
// itself is added at the end as the firm.
ARFields AbaCartao::camposInclusao(const plat::Query& dados) const {
    const auto t = [&](const char* nome) { return texto(dados, nome); };
    const auto d = [&](const char* nome) {
        return data(Campo(const_cast<plat::Query&>(dados), nome));
    };
    const bool pessoa = t("TIPO_ENTIDADE") == QLatin1String("F");
    // The party's own RG and birth date win, and the holder columns fill in only when those are
    // empty, whatever the type of party.
    const QString rg = t("NUMERO_RG").isEmpty() ? t("PORTADOR_RG") : t("NUMERO_RG");
    const QString nascimento =
        d("DATA_NASCIMENTO").isEmpty() ? d("PORTADOR_DATA_NASCIMENTO") : d("DATA_NASCIMENTO");
    const QString fone = t("FONE");
    const QString celular = t("CELULAR");
    // Without a mobile number the landline stands in for it, area code and number together, so the
    // two are not mixed from different phones.
    const bool temCelular = !celular.trimmed().isEmpty();
    const QString numero = t("NUMERO");
    // Worked values: a card "1234 5678" is sent as "12345678", a house number "123-A" as "123"
    // with the full "123-A" kept in the complement, a postcode "01234-567" as "01234567", and a
    // residence date "15/03/2020" as "03/2020", since mid(3, 7) skips the day. An empty date stays
    // empty.
    ARFields campos = {
        {fContratanteDocNum, tela_.CNPJ_Empresa},
        {fCartaoNum, QString(t("NUMERO_CARTAO")).remove(QLatin1Char(' '))},
        {fCartaoPortadorDocTipo, QStringLiteral("2")},
        {TFields(23), pessoa ? t("CPF_CNPJ") : t("PORTADOR_CPF")},
        {TFields(24), rg},
        {TFields(25), t("UF_EMISSAO_RG")},
        {TFields(26), QStringLiteral("1")},
        {TFields(27), d("DATA_EMISSAO_RG")},
        {TFields(28), rntrc(t("RNTRC"))},
        {fCartaoPortadorNome, pessoa ? t("NOME") : t("PORTADOR_NOME")},
        {TFields(30), nascimento},
        {TFields(31), QStringLiteral("1")},
        {TFields(33), t("SEXO")},
        {TFields(34), t("ENDERECO")},
        {TFields(35), QString(numero).remove(QRegularExpression(QStringLiteral("[^0-9]")))},
        {TFields(36), t("COMPLEMENTO_ENDERECO") + QStringLiteral(", número ") + numero},
        {TFields(37), t("BAIRRO")},
        {TFields(38), t("CIDADE")},
        {TFields(39), t("UF")},
        {TFields(40), t("DESCRICAO_PAIS")},
        {TFields(41), QString(t("CEP")).remove(QLatin1Char('-'))},
        {TFields(42), t("TIPO_PROPRIEDADE")},
        {TFields(43), d("RESIDE_DESDE").mid(3, 7)},
        {TFields(44), ddd(fone)},
        {TFields(45), numeroFone(fone)},
        {TFields(46), t("OPERADORA_CELULAR")},
        {TFields(47), temCelular ? ddd(celular) : ddd(fone)},
        {TFields(48), temCelular ? numeroFone(celular) : numeroFone(fone)},
    };
    if (!pessoa) {
        campos.push_back({TFields(50), t("NOME")});
        campos.push_back({TFields(51), t("CPF_CNPJ")});
        campos.push_back({fCartaoEmpresaRntrc, rntrc(t("RNTRC"))});
    }
    return campos;
}

}  // namespace roles
