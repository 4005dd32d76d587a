/*
 * Sets up the datasets behind the entity detail form: the SQL text of each, the write-back of the
 * editable ones, and the rules run as their rows are created, posted and deleted. One method does
 * the wiring, and it has to run before any of these datasets is opened. The party row in
 * qryEntidade is the hub: new e-mail and phone rows copy their ID_ENTIDADE from it. Party edits
 * stay cached until they are applied, while e-mail and phone rows are sent to the database as soon
 * as they are posted or deleted.
 */
#include "registry/U_Entidade2_Detalhe.h"

#include <QMap>
#include <QRegularExpression>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Savepoint.h"
#include "frame/Rotinas.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/CheckCPF_CGC.h"
#include "registry/U_CEP.h"
#include "registry/U_CepCadastro.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_EnderecoR.h"
#include "registry/U_Entidade2_Detalhe_Interno.h"
#include "registry/U_Historico_Entidade.h"
#include "registry/U_Login_Confirmacao.h"
#include "registry/U_SEFAZ.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

// The entity detail's statements: the party row and the role queries.

namespace registry {

using namespace entidade_interno;

namespace {

// The columns the entity row's update object writes, in its order.
const QStringList kColunasEntidade = {QStringLiteral("ID_ENTIDADE"),
                                      QStringLiteral("CODIGO_ENTIDADE"),
                                      QStringLiteral("ID_SETUP_TIPO_CADASTRO"),
                                      QStringLiteral("NOME"),
                                      QStringLiteral("FANTASIA"),
                                      QStringLiteral("ENDERECO"),
                                      QStringLiteral("NUMERO"),
                                      QStringLiteral("BAIRRO"),
                                      QStringLiteral("CIDADE"),
                                      QStringLiteral("CEP"),
                                      QStringLiteral("UF"),
                                      QStringLiteral("E_MAIL"),
                                      QStringLiteral("CAIXA_POSTAL"),
                                      QStringLiteral("FONE"),
                                      QStringLiteral("FAX"),
                                      QStringLiteral("TIPO_ENTIDADE"),
                                      QStringLiteral("CPF_CNPJ"),
                                      QStringLiteral("RG_INSCRICAO"),
                                      QStringLiteral("INSCRICAO_MUNICIPAL"),
                                      QStringLiteral("APROVACAO"),
                                      QStringLiteral("DATA_VALIDADE"),
                                      QStringLiteral("OBSERVACAO"),
                                      QStringLiteral("CODIGO_ANTIGO"),
                                      QStringLiteral("IERG"),
                                      QStringLiteral("CELULAR"),
                                      QStringLiteral("CONTATO"),
                                      QStringLiteral("COMISSAO"),
                                      QStringLiteral("DATA_NASCIMENTO"),
                                      QStringLiteral("DATA_CADASTRO"),
                                      QStringLiteral("USUARIO"),
                                      QStringLiteral("REGIME_ESPECIAL"),
                                      QStringLiteral("COMPLEMENTO_ENDERECO"),
                                      QStringLiteral("DOCUMENTO_TEMPORARIO"),
                                      QStringLiteral("ID_PAIS"),
                                      QStringLiteral("SIMPLES_NACIONAL"),
                                      QStringLiteral("NUMERO_RG"),
                                      QStringLiteral("SENHA_EMAIL_REMETENTE"),
                                      QStringLiteral("CODIGO_CNAE"),
                                      QStringLiteral("NAO_CONTRIBUINTE_ICMS"),
                                      QStringLiteral("PARTE_RELACIONADA"),
                                      QStringLiteral("ATIVA")};

}  // namespace

// The lambdas given to the datasets run long after this method returns. Those that capture this
// reach the form's other members, so the form must outlive the datasets' events.
void TF_Entidade2_Detalhe::montaConsultas() {
    qryEntidade.setName(QStringLiteral("qryEntidade"));
    // The LEFT JOIN keeps a party that has no country, with DESCRICAO_PAIS and CODIGO_PAIS null.
    // MAX in the subquery guarantees a single value, so a party linked to two employee rows, say
    // codes 10 and 25, still comes back as one row, with 25.
    qryEntidade.sql().setText(QStringLiteral(
        "SELECT /*PRG#4370*/ E.*, E.CODIGO_ENTIDADE || ' - ' || E.NOME AS DESCRICAO_ENTIDADE,\n"
        "       E.USUARIO || ' - ' || TO_CHAR(E.DATA_CADASTRO, 'DD/MM/YYYY') AS CADASTRO,\n"
        "       P.DESCRICAO AS DESCRICAO_PAIS, P.CODIGO_PAIS,\n"
        "       (SELECT MAX(F.CODIGO_FUNCIONARIO) FROM TALDA_RH.FUNCIONARIO F\n"
        "         WHERE F.ID_ENTIDADE = E.ID_ENTIDADE) AS CODIGO_FUNCIONARIO\n"
        "  FROM TALDA_VEN.ENTIDADE E\n"
        "  LEFT JOIN TALDA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS\n"
        " WHERE E.ID_ENTIDADE = :ID_ENTIDADE"));
    // With cached updates a post changes only the dataset's own copy. The table changes when the
    // updates are applied, which is why updatesPending can be true on a row that has already been
    // posted.
    qryEntidade.setCachedUpdates(true);
    qryEntidade.setUpdateObject(&usqlEntidade);
    // mid(1) drops the first entry, ID_ENTIDADE, from the second column list, so the key must stay
    // first in kColunasEntidade. The row is found by its old key value. Columns computed or joined
    // by the SELECT, such as DESCRICAO_PAIS or CODIGO_FUNCIONARIO, are not in the list, and a
    // change to them in the dataset is not written to the table.
    escritaTabelaEntidade(usqlEntidade, QStringLiteral("TALDA_VEN.ENTIDADE"), kColunasEntidade,
                          kColunasEntidade.mid(1),
                          QStringLiteral("ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    qryEntidade.onNewRecord = [this](plat::DataSet&) { qryEntidadeNewRecord(); };
    qryEntidade.afterInsert = [this](plat::DataSet&) { qryEntidadeAfterInsert(); };
    qryEntidade.beforePost = [this](plat::DataSet&) { qryEntidadeBeforePost(); };
    // Once the row has been posted, its code and dbrgFormaJuridica are locked. Nothing in this
    // handler unlocks them, so code that starts a new party has to enable them again.
    qryEntidade.afterPost = [this](plat::DataSet&) {
        edtCodigoEntidade->setEnabled(false);
        edtCodigoEntidade->setReadOnly(true);
        dbrgFormaJuridica->setEnabled(false);
    };

    Q_ConfigTalda.setName(QStringLiteral("Q_ConfigTalda"));
    Q_ConfigTalda.sql().setText(QStringLiteral(
        "SELECT NOMENCLATURA_REGISTRO_EXTERIOR, VALIDA_RUC_REGISTRO_EXTERIOR, "
        "CODIGO_PAIS_EMPRESA,\n"
        "       EXTERIOR_NOMENCLATURA_FISICA, EXTERIOR_MASCARA_PESSOA_FISICA,\n"
        "       EXTERIOR_MASCARA_PESSOA_JURID, UTILIZA_WEBSERVICE_CEP, UTILIZA_TELEMARKETING,\n"
        "       OBRIGATORIEDADE_TELEFONE, ENTIDADE_INICIO_VALIDA_EMAIL, ANALISE_CREDITO_TERCEIROS\n"
        "  FROM TALDA.CONFIG_TALDA"));

    Q_Parametro_Setup.setName(QStringLiteral("Q_Parametro_Setup"));
    QStringList colunas;
    // Each role adds one scalar subquery, and its colunaSetup serves as both the parameter name
    // and the column alias, because arg replaces every %1. A role with colunaSetup X gives (SELECT
    // ... = :X) "X". The caller sets parameter X to the role's code and reads the role's ID from
    // column X.
    for (const TPapelEntidade& p : kPapeisEntidade) {
        colunas << QStringLiteral(
                       "(SELECT T.ID_TIPO_ENTIDADE FROM TALDA_VEN.TIPO_ENTIDADE T WHERE "
                       "T.CODIGO_TIPO_ENTIDADE = :%1) \"%1\"")
                       .arg(QString::fromLatin1(p.colunaSetup));
    }
    // A role code that is not found gives null in its own column and leaves the other columns
    // intact. Two types with the same code would make the subquery return more than one row, which
    // is an SQL error.
    Q_Parametro_Setup.sql().setText(QStringLiteral("SELECT ") +
                                    colunas.join(QStringLiteral(",\n       ")) +
                                    QStringLiteral(" FROM TALDA.DUAL"));

    qrySetupEntidade.setName(QStringLiteral("qrySetupEntidade"));
    // Gives the permissions of the logged-in database user, one row for each setup item. UPPER on
    // both sides makes the match ignore case. A user with no setup gets an empty result, not a row
    // of zeros.
    qrySetupEntidade.sql().setText(QStringLiteral(
        "SELECT I.ID_TIPO_ENTIDADE, I.PERMISSAO_CADASTRO, I.PERMISSAO_APROVACAO, I.PERMISSAO_FULL\n"
        "  FROM TALDA_VEN.ITEM_SETUP_ENTIDADE I\n"
        "  JOIN TALDA_VEN.SETUP_ENTIDADE S ON S.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE\n"
        " WHERE UPPER(S.USERNAME) = UPPER(SESSION_USER)"));

    qryCPF_CNPJ.setName(QStringLiteral("qryCPF_CNPJ"));
    // Digits on both sides: a masked and an unmasked copy are one document.
    qryCPF_CNPJ.sql().setText(QStringLiteral(
        "SELECT ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, ATIVA FROM TALDA_VEN.ENTIDADE\n"
        " WHERE TALDA.SO_NUMERO(CPF_CNPJ) = TALDA.SO_NUMERO(:CPF_CNPJ)\n"
        "   AND ID_ENTIDADE <> :OLD_ID_ENTIDADE"));

    // Both parameters are needed: the statement removes one role of one party and leaves its other
    // roles in place.
    qryDelRelacEntidade.sql().setText(QStringLiteral(
        "DELETE FROM TALDA_VEN.RELACIONAMENTO_ENTIDADE\n"
        " WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE"));

    qryLocalizaEnderecoClientes.setName(QStringLiteral("qryLocalizaEnderecoClientes"));
    // Looks for customers of other parties at the same address, newest registration first. All
    // three address columns are compared exactly, so a street spelled differently does not match,
    // and a null in any of the parameters yields no rows.
    qryLocalizaEnderecoClientes.sql().setText(QStringLiteral(
        "SELECT CODIGO_CLIENTE, RAZAO_SOCIAL, CGC AS CNPJ, CEP, ENDERECO, NUMERO, BAIRRO,\n"
        "       DATA_CADASTRO\n"
        "  FROM TALDA_FIN.CLIENTE\n"
        " WHERE CEP = :CEP AND ENDERECO = :ENDERECO AND NUMERO = :NUMERO\n"
        "   AND ID_ENTIDADE <> :ID_ENTIDADE\n"
        " ORDER BY DATA_CADASTRO DESC"));

    // Writes straight to the table, outside the cached updates of qryEntidade. A party row already
    // loaded there keeps its earlier ATIVA until it is read again. Two users are recorded: the one
    // of the database session and the approver passed in by the caller.
    Q_BloqueioDesbloqueio.sql().setText(QStringLiteral(
        "UPDATE TALDA_VEN.ENTIDADE SET ATIVA = :ATIVA, DATA_BLOQUEIO_DESBLOQUEIO = SYSDATE(),\n"
        "       USUARIO_BLOQUEIO_DESBLOQUEIO = TRIM(SESSION_USER),\n"
        "       USUARIO_APROVACAO_BLOQ_DESBLOQ = :USUARIO_APROVACAO\n"
        " WHERE ID_ENTIDADE = :ID_ENTIDADE"));

    Q_Proprietario.setName(QStringLiteral("Q_Proprietario"));
    // Inner joins make this return a row only when the party has type F, its document is also in
    // PROPRIETARIO, and an employee row points to it. The document is compared as stored text,
    // without SO_NUMERO, so the parameter must carry the same mask as the column.
    Q_Proprietario.sql().setText(
        QStringLiteral("SELECT F.NOME_MAE, F.NUMERO_PIS, E.DATA_NASCIMENTO, E.FONE\n"
                       "  FROM TALDA_VEN.ENTIDADE E\n"
                       "  JOIN TALDA_FRO.PROPRIETARIO P ON P.CNPJ_CPF = E.CPF_CNPJ\n"
                       "  JOIN TALDA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE\n"
                       " WHERE E.TIPO_ENTIDADE = 'F' AND E.CPF_CNPJ = :CPF_CNPJ"));

    // Answers only whether the postcode is registered. qryCidade, set up next, also needs the
    // postcode's city to exist, so a postcode can be found here and still give no row there.
    qryCEP.sql().setText(
        QStringLiteral("SELECT CEP.* FROM TALDA_FIN.CEP CEP WHERE CEP.CEP = :CEP"));
    qryCidade.sql().setText(
        QStringLiteral("SELECT C.DESCRICAO, C.UF, C.ID_CIDADE FROM TALDA_FIN.CEP CEP\n"
                       "  JOIN TALDA_FIN.CIDADE C ON CEP.CODIGO_CIDADE = C.ID_CIDADE\n"
                       " WHERE CEP.CEP = :CEP"));

    Q_Email.setName(QStringLiteral("Q_Email"));
    Q_Email.sql().setText(QStringLiteral(
        "select t.* from talda_ven.entidade_email t where t.id_entidade = :id_entidade"));
    Q_Email.setCachedUpdates(true);
    Q_Email.setUpdateObject(&Upd_Email);
    const QStringList colEmail = {QStringLiteral("ID_ENTIDADE_EMAIL"),
                                  QStringLiteral("ID_ENTIDADE"), QStringLiteral("TIPO_MAIL"),
                                  QStringLiteral("EMAIL")};
    escritaTabelaEntidade(Upd_Email, QStringLiteral("TALDA_VEN.ENTIDADE_EMAIL"), colEmail, colEmail,
                          QStringLiteral("ID_ENTIDADE_EMAIL = :OLD_ID_ENTIDADE_EMAIL"));
    // Needs a current row in qryEntidade, since the party's ID is copied from it. The sequence
    // number is drawn as soon as the row is created, so a row that is cancelled leaves a gap in
    // the IDs.
    Q_Email.onNewRecord = [this](plat::DataSet& ds) {
        poeEntidade(ds, "ID_ENTIDADE",
                    qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
        poeEntidade(ds, "ID_ENTIDADE_EMAIL",
                    static_cast<long long>(
                        frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_ENTIDADE_EMAIL"))));
        poeEntidade(ds, "TIPO_MAIL", QStringLiteral("FA"));
    };
    // Nothing returns after aborta, so these checks rely on it to leave the handler and stop the
    // post. The trimmed copy serves the tests only; the field keeps the text as typed.
    Q_Email.beforePost = [](plat::DataSet& ds) {
        const QString email = textoEntidade(ds, "EMAIL").trimmed();
        if (email.isEmpty()) {
            frame::erro(QStringLiteral("O campo E-Mail está vazio! Não é possível Gravar!"));
            frame::aborta();
        }
        if (textoEntidade(ds, "TIPO_MAIL") == QLatin1String("FA") &&
            (email.contains(QLatin1Char(';')) || email.contains(QLatin1Char(',')))) {
            frame::erro(
                QStringLiteral("Atenção!\r\nSomente é possível adicionar um email por vez. Por "
                               "favor, verifique!"));
            frame::aborta();
        }
        // Another kind may hold several addresses: each one must be valid.
        for (const QString& um : email.split(QRegularExpression(QStringLiteral("[;,]")))) {
            // split keeps empty pieces, so "a; b," gives "a", " b" and "". After trimming, the
            // last one is checked as an empty address. One piece that fails is enough to stop the
            // whole row.
            if (!frame::ValidaEmail(um.trimmed())) {
                frame::erro(kEmailInvalidoEntidade);
                frame::aborta();
            }
        }
    };
    // Shared by the e-mail and phone datasets to make each post or delete reach the table at once
    // despite the cached updates. applyUpdates has to come first: commitUpdates marks the cached
    // changes as done, and if applying throws it is skipped and they stay pending.
    const auto gravaJa = [](plat::DataSet& ds) {
        ds.applyUpdates();
        ds.commitUpdates();
    };
    Q_Email.afterPost = gravaJa;
    Q_Email.afterDelete = gravaJa;

    Q_TipoEmail.sql().setText(
        QStringLiteral("SELECT CODIGO, DESCRICAO FROM TALDA_VEN.V_TIPO_EMAIL ORDER BY CODIGO"));

    Q_Telefones.setName(QStringLiteral("Q_Telefones"));
    // DESCRICAO_TIPO is the readable form of TIPO_TELEFONE and is what the beforePost handler
    // reads. The cast to 11 characters just fits the longest text, "Residencial", so a longer new
    // name needs a wider cast. A code missing from the CASE shows as null.
    Q_Telefones.sql().setText(QStringLiteral(
        "SELECT T.*, CAST(CASE T.TIPO_TELEFONE WHEN 'PR' THEN 'Principal' WHEN 'CO' THEN "
        "'Comercial'\n"
        "       WHEN 'RS' THEN 'Residencial' WHEN 'CE' THEN 'Celular' WHEN 'OU' THEN 'Outros'\n"
        "       WHEN 'RC' THEN 'Recado' WHEN 'FX' THEN 'Fax' END AS VARCHAR(11)) AS "
        "DESCRICAO_TIPO\n"
        "  FROM TALDA_VEN.TELEFONE_ENTIDADE T WHERE T.ID_ENTIDADE = :ID_ENTIDADE\n"
        " ORDER BY T.ID_TELEFONE_ENTIDADE"));
    Q_Telefones.setCachedUpdates(true);
    Q_Telefones.setUpdateObject(&Upd_Telefones);
    // The second list leaves out ID_TELEFONE_ENTIDADE and ID_ENTIDADE, so editing a phone cannot
    // move it to another party. DESCRICAO_TIPO is in neither list because it is not a column of
    // the table.
    escritaTabelaEntidade(Upd_Telefones, QStringLiteral("TALDA_VEN.TELEFONE_ENTIDADE"),
                          {QStringLiteral("ID_TELEFONE_ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                           QStringLiteral("TIPO_TELEFONE"), QStringLiteral("DDI"),
                           QStringLiteral("DDD"), QStringLiteral("NUMERO_TELEFONE")},
                          {QStringLiteral("TIPO_TELEFONE"), QStringLiteral("DDI"),
                           QStringLiteral("DDD"), QStringLiteral("NUMERO_TELEFONE")},
                          QStringLiteral("ID_TELEFONE_ENTIDADE = :OLD_ID_TELEFONE_ENTIDADE"));
    Q_Telefones.onNewRecord = [this](plat::DataSet& ds) {
        poeEntidade(ds, "ID_TELEFONE_ENTIDADE",
                    static_cast<long long>(frame::NextSequenceValue(
                        QStringLiteral("TALDA_VEN.SQ_TELEFONE_ENTIDADE"))));
        poeEntidade(ds, "ID_ENTIDADE",
                    qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
    };
    // The party is saved first, so that the phone row has a stored party to refer to. If that save
    // fails, the phone is not posted either.
    Q_Telefones.beforePost = [this](plat::DataSet& ds) {
        if (!GravaEntidade())
            frame::aborta();
        // This is the reverse of the CASE in the query above, and the two must change together. A
        // kind added only to the CASE would be displayed but refused here.
        static const QMap<QString, QString> tipos = {
            {QStringLiteral("Principal"), QStringLiteral("PR")},
            {QStringLiteral("Comercial"), QStringLiteral("CO")},
            {QStringLiteral("Residencial"), QStringLiteral("RS")},
            {QStringLiteral("Celular"), QStringLiteral("CE")},
            {QStringLiteral("Outros"), QStringLiteral("OU")},
            {QStringLiteral("Recado"), QStringLiteral("RC")},
            {QStringLiteral("Fax"), QStringLiteral("FX")}};
        const QString descricao = textoEntidade(ds, "DESCRICAO_TIPO");
        if (!tipos.contains(descricao)) {
            frame::erro(QStringLiteral("Tipo de Telefone inválido!"));
            frame::aborta();
        }
        // Turns the chosen text into the stored code, for example "Celular" into "CE"; the lookup
        // cannot miss, as the text was checked just before. No result of ValidaTelefone is tested,
        // so it can stop the post only by not returning normally.
        poeEntidade(ds, "TIPO_TELEFONE", tipos.value(descricao));
        ValidaTelefone(1, textoEntidade(ds, "NUMERO_TELEFONE"), QLatin1Char('T'));
    };
    Q_Telefones.afterPost = gravaJa;
    Q_Telefones.afterDelete = gravaJa;
}

}  // namespace registry
