#include "frame/U_TALDA.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QWidget>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "ui/Dialogs.h"

namespace frame {

namespace {

// A query over "Data_Base" with the given lines.
std::unique_ptr<plat::Query> query(const QStringList& lines) {
    auto q = std::make_unique<plat::Query>(QStringLiteral("Data_Base"));
    q->sql().setLines(lines);
    return q;
}

std::unique_ptr<plat::Query> lookup(const QString& table, const QString& column,
                                    const QString& keyColumn, const QString& condition) {
    QStringList lines{
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1").arg(column, table, keyColumn)};
    if (!condition.isEmpty())
        lines << QStringLiteral("AND (%1)").arg(condition);
    return query(lines);
}

std::vector<QCheckBox*> checkBoxesIn(QWidget* container) {
    std::vector<QCheckBox*> out;
    for (QCheckBox* c : container->findChildren<QCheckBox*>())
        out.push_back(c);
    return out;
}

}  // namespace

plat::Value LookupValue(const QString& table, const QString& column, const QString& keyColumn,
                        const QString& condition, const plat::Value& key) {
    auto q = lookup(table, column, keyColumn, condition);
    q->paramByName(QStringLiteral("1")).setAsString(key.toString());
    q->open();
    if (q->isEmpty())
        return {};
    return q->field(0).value();
}

std::unique_ptr<plat::ParamList> LookupRow(const QString& table, const QString& column,
                                           const QString& keyColumn, const QString& condition,
                                           const plat::Value& key) {
    auto q = lookup(table, column, keyColumn, condition);
    q->paramByName(QStringLiteral("1")).setValue(key);
    q->open();
    if (q->isEmpty())
        return nullptr;
    auto row = std::make_unique<plat::ParamList>();
    for (int i = 0; i < q->fieldCount(); ++i) {
        plat::Field& f = q->field(i);
        plat::Param& p = row->add(f.fieldName());
        p.setKind(plat::ParamKind::InputOutput);
        p.setAsString(f.asString());
        p.setDataType(f.dataType());
    }
    return row;
}

plat::Value ConfigValue(const QString& column) {
    auto q = query({QStringLiteral("SELECT %1 FROM TALDA.CONFIG_TALDA").arg(column)});
    q->open();
    return q->isEmpty() ? plat::Value() : q->field(0).value();
}

qint64 NextSequenceValue(const QString& sequence) {
    const QString name = sequence.trimmed();
    auto q = query(
        {QStringLiteral("SELECT NEXTVAL(CAST(:SEQUENCIA AS REGCLASS)) SEQUENCIAL FROM DUAL")});
    q->paramByName(QStringLiteral("SEQUENCIA")).setAsString(name);
    try {
        q->open();
    } catch (const plat::DbError& e) {
        // Only a sequence that does not exist is told as such; a missing right
        // or a lost connection keeps its own message.
        if (e.sqlState() == QLatin1String("42P01") || e.sqlState() == QLatin1String("3F000") ||
            e.sqlState() == QLatin1String("42602") || e.sqlState() == QLatin1String("42809")) {
            throw plat::Error(QStringLiteral("Sequence %1 não existe!").arg(name));
        }
        throw;
    }
    return q->fieldByName(QStringLiteral("SEQUENCIAL")).asInteger();
}

QString CurrentDbUser() {
    auto q = query({QStringLiteral("select session_user \"USER\" from dual")});
    q->open();
    return q->fieldByName(QStringLiteral("USER")).asString();
}

qint64 CodigoUsuarioAtual() {
    auto q =
        query({QStringLiteral("select (select oid from pg_roles where rolname = session_user) "
                              "\"CODIGO_USER\" from dual")});
    q->open();
    return q->fieldByName(QStringLiteral("CODIGO_USER")).asInteger();
}

plat::Value CurrentCompany() {
    auto q = query({QStringLiteral("select PKG_TALDA.GET_EMPRESA() EMPRESA from dual")});
    q->open();
    plat::Field& f = q->fieldByName(QStringLiteral("EMPRESA"));
    return f.isNull() ? plat::Value() : plat::Value(static_cast<long long>(f.asInteger()));
}

QDateTime ServerNow() {
    auto q = query({QStringLiteral("SELECT SYSDATE() \"Data\" FROM DUAL")});
    q->open();
    return q->fieldByName(QStringLiteral("Data")).asDateTime();
}

QString CompanyName(qint64 company) {
    if (company <= 0)
        return QStringLiteral("<Todas>");
    auto q = query({QStringLiteral(
        "select RAZAO_SOCIAL NOME from TALDA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    q->paramByName(QStringLiteral("empresa")).setAsInteger(company);
    q->open();
    return q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

QImage CompanyLogo() {
    try {
        auto q = query({QStringLiteral("SELECT LOGOTIPO FROM TALDA_FIS.EMPRESA"),
                        QStringLiteral(" WHERE CODIGO_EMPRESA = PKG_TALDA.GET_EMPRESA()")});
        q->open();
        if (q->isEmpty() || q->field(0).isNull())
            return {};
        return QImage::fromData(q->field(0).asBytes());
    } catch (...) {
        return {};  // a report goes on without its logo
    }
}

QString RamoAtividadeEmpresa(qint64 company) {
    auto q = query({QStringLiteral("SELECT RAMO_ATIVIDADE FROM TALDA_FIS.EMPRESA "),
                    QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ")});
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(company);
    q->open();
    return q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("RAMO_ATIVIDADE")).asString();
}

bool UsuarioPossuiRole(const QString& role) {
    auto q = query(
        {QStringLiteral("SELECT r.rolname USERNAME, r.oid USER_ID"),
         QStringLiteral("    FROM pg_roles r"),
         QStringLiteral("    WHERE exists (select * from pg_roles granted"),
         QStringLiteral("                   where lower(granted.rolname) = lower(:ROLE)"),
         QStringLiteral("                     and pg_has_role(r.oid, granted.oid, 'MEMBER'))"),
         QStringLiteral("      AND r.rolname = session_user")});
    q->paramByName(QStringLiteral("ROLE")).setAsString(role);
    q->open();
    return !q->isEmpty();
}

qint64 EntidadeAtiva(qint64 idEntidade) {
    auto q = query({QStringLiteral(" select ativa "), QStringLiteral("   from talda_ven.entidade "),
                    QStringLiteral("  where id_entidade = :id_entidade ")});
    q->paramByName(QStringLiteral("id_entidade")).setAsInteger(idEntidade);
    q->open();
    return q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("ativa")).asInteger();
}

double LayoutExportacaoAtivo(qint64 idLayout) {
    auto q = query({QStringLiteral(
        "SELECT ativo FROM talda_ven.layout_exp WHERE id_layout_exp = :id_layout_exp")});
    q->paramByName(QStringLiteral("id_layout_exp")).setAsInteger(idLayout);
    q->open();
    return q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("ativo")).asFloat();
}

bool CategoriaPedidoAtiva(qint64 categoria) {
    if (categoria == 0)
        return true;
    auto q = query(
        {QStringLiteral(" Select Ativa "), QStringLiteral("   from talda_ven.categoria_pedido "),
         QStringLiteral("  where sequencial_categoria_pedido = :sequencial_categoria_pedido")});
    q->paramByName(QStringLiteral("sequencial_categoria_pedido")).setAsInteger(categoria);
    q->open();
    if (q->isEmpty()) {
        plat::messageBox(QStringLiteral("Categoria não cadastrada!"), QStringLiteral("Atenção"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        return false;
    }
    if (q->fieldByName(QStringLiteral("Ativa")).asInteger() == 0) {
        plat::messageBox(QStringLiteral("Atenção! Esta categoria está desativada!"),
                         QStringLiteral("Atenção"), plat::MsgType::Error, plat::Btn::Ok);
        return false;
    }
    return true;
}

bool BoletoHomologado(const QString& conta, bool avisar, qint64 idEspecieCobranca,
                      qint64 sequencialContaCorrente) {
    auto q = query(
        {QStringLiteral("select hb.versao_patch                                            "),
         QStringLiteral("    ,  nvl(hb.homologado,0)homologado                             "),
         QStringLiteral("    ,  hb.chave_boleto                                            "),
         QStringLiteral("  from talda_fin.homologacao_boleto hb                            "),
         QStringLiteral(" where hb.id_especie_cobranca       = :id_especie_cobranca        "),
         QStringLiteral("   and hb.sequencial_conta_corrente = :sequencial_conta_corrente  ")});
    q->paramByName(QStringLiteral("id_especie_cobranca")).setAsInteger(idEspecieCobranca);
    q->paramByName(QStringLiteral("sequencial_conta_corrente"))
        .setAsInteger(sequencialContaCorrente);
    q->open();
    // A row that says "not homologated" is not a homologation.
    const bool homologado =
        !q->isEmpty() && q->fieldByName(QStringLiteral("homologado")).asInteger() == 1;
    if (!homologado && avisar) {
        plat::messageBox(
            QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta %1"
                           ", espécie de cobrança %2  e não será possível a emissão do boleto, "
                           "por favor, contacte o administrador do sistema!")
                .arg(conta,
                     plat::fmt::formatFloat(QStringLiteral("00000"), double(idEspecieCobranca))),
            QStringLiteral(".:: Advertência ::."), plat::MsgType::Warning, plat::Btn::Ok);
    }
    return homologado;
}

qint64 ConsultaLiberacaoVencimentoPagar(const QString& numeroTitulo, const QString& usuarioLiberado,
                                        const QDateTime& dataVencimento, qint64 codigoFornecedor,
                                        qint64 codigoEmpresa) {
    auto q =
        query({QStringLiteral("select pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa,"),
               QStringLiteral(":codigo_fornecedor,"), QStringLiteral(":numero_titulo,"),
               QStringLiteral(":usuario_liberado,"), QStringLiteral(":data_vencimento )liberacao"),
               QStringLiteral("from talda.dual")});
    q->paramByName(QStringLiteral("codigo_empresa")).setAsInteger(codigoEmpresa);
    q->paramByName(QStringLiteral("codigo_fornecedor")).setAsInteger(codigoFornecedor);
    q->paramByName(QStringLiteral("numero_titulo")).setAsString(numeroTitulo);
    q->paramByName(QStringLiteral("usuario_liberado")).setAsString(usuarioLiberado);
    q->paramByName(QStringLiteral("data_vencimento")).setAsDateTime(dataVencimento);
    q->open();
    return q->fieldByName(QStringLiteral("liberacao")).asInteger();
}

QString FormataNumeroTituloReceber(const QString& numeroTitulo, const QString& separador,
                                   const QString& formato, qint64 parcela, qint64 codigoEmpresa) {
    auto q =
        query({QStringLiteral(" select"),
               QStringLiteral("pkg_titulo_receber.formatanumerotituloreceber(:p_codigo_empresa,"),
               QStringLiteral(":p_numero_titulo,"), QStringLiteral(":p_parcela,"),
               QStringLiteral(":p_separador,"), QStringLiteral(":p_formato) retorno"),
               QStringLiteral(" from talda.config_talda")});
    q->paramByName(QStringLiteral("p_codigo_empresa")).setAsInteger(codigoEmpresa);
    q->paramByName(QStringLiteral("p_numero_titulo")).setAsString(numeroTitulo);
    q->paramByName(QStringLiteral("p_parcela")).setAsInteger(parcela);
    q->paramByName(QStringLiteral("p_separador")).setAsString(separador);
    q->paramByName(QStringLiteral("p_formato")).setAsString(formato);
    q->open();
    return q->fieldByName(QStringLiteral("retorno")).asString();
}

std::unique_ptr<plat::Query> AbreConsulta(const QString& sql) {
    auto q = std::make_unique<plat::Query>(QStringLiteral("data_base"));
    q->sql().setText(sql);
    q->open();
    return q;
}

bool IsDataSetModified(const plat::DataSet* query) {
    if (!query || !query->active() || query->recNo() == 0)
        return false;
    auto* ds = const_cast<plat::DataSet*>(query);
    for (int i = 0; i < ds->fieldCount(); ++i) {
        plat::Field& f = ds->field(i);
        if (f.isBlob() && f.blobModified())
            return true;
        if (ds->state() == plat::DataSet::State::Edit &&
            f.value().toString() != f.oldValue().toString())
            return true;
        if (ds->state() == plat::DataSet::State::Insert && !f.isNull())
            return true;
    }
    return false;
}

bool PermissaoImpressao(const QString&) {
    return true;
}

void SaveCheckBoxPreferences(const QString& key, QWidget* groupBox) {
    QString ini;
    for (QCheckBox* c : checkBoxesIn(groupBox)) {
        ini += QStringLiteral("[%1]\r\nChecked=%2\r\n\r\n")
                   .arg(c->objectName(),
                        c->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    }
    // One row per user and key, updated in place.
    auto q = query(
        {QStringLiteral("INSERT INTO TALDA.PREFERENCIA_USUARIO ( "),
         QStringLiteral("     ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA) "),
         QStringLiteral("VALUES ( NEXTVAL('TALDA.SQ_PREFERENCIA_USUARIO'), SESSION_USER, :FORM, "
                        ":PREFERENCIA ) "),
         QStringLiteral(
             "ON CONFLICT (USERNAME, FORM) DO UPDATE SET PREFERENCIA = EXCLUDED.PREFERENCIA ")});
    q->paramByName(QStringLiteral("FORM")).setAsString(key);
    q->paramByName(QStringLiteral("PREFERENCIA")).setAsBytes(ini.toUtf8());
    q->execSql();
}

void LoadCheckBoxPreferences(const QString& key, QWidget* groupBox) {
    auto q = query({QStringLiteral("SELECT P.PREFERENCIA "),
                    QStringLiteral("  FROM TALDA.PREFERENCIA_USUARIO P "),
                    QStringLiteral(" WHERE P.USERNAME = SESSION_USER "),
                    QStringLiteral("   AND P.FORM = :FORM ")});
    q->paramByName(QStringLiteral("FORM")).setAsString(key);
    q->open();
    const QByteArray buffer = q->isEmpty() ? QByteArray() : q->field(0).asBytes();
    // The preferences pass through an INI file in the temporary folder, which stays there.
    const QString path = QDir::temp().filePath(key + QStringLiteral(".INI"));
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(buffer);
    }
    QSettings ini(path, QSettings::IniFormat);
    for (QCheckBox* c : checkBoxesIn(groupBox)) {
        const QVariant v = ini.value(c->objectName() + QStringLiteral("/Checked"));
        if (!v.isValid())
            continue;
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
            c->setChecked(true);
        } else if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            c->setChecked(false);
        }  // anything else: the box keeps its state
    }
}

void ToggleSqlHints(plat::Query& query, const QStringList& names, bool on) {
    QString t = query.sql().text();
    for (const QString& n : names) {
        const QString oldStart =
            on ? QStringLiteral("/*%1(R)").arg(n) : QStringLiteral("/*%1(I)*/").arg(n);
        const QString oldEnd =
            on ? QStringLiteral("%1(R)*/").arg(n) : QStringLiteral("/*%1(F)*/").arg(n);
        const QString newStart =
            on ? QStringLiteral("/*%1(I)*/").arg(n) : QStringLiteral("/*%1(R)").arg(n);
        const QString newEnd =
            on ? QStringLiteral("/*%1(F)*/").arg(n) : QStringLiteral("%1(R)*/").arg(n);
        for (;;) {
            const qsizetype s = t.indexOf(oldStart);
            const qsizetype e = t.indexOf(oldEnd);
            if (s < 0 || e < 0)
                break;
            const qsizetype end = e + oldEnd.size();
            QString part = t.mid(s, end - s);
            part.replace(oldStart, newStart);
            part.replace(oldEnd, newEnd);
            if (on) {
                part.replace(QStringLiteral("::"), QStringLiteral(":"));
            } else {
                part.replace(QStringLiteral(":"), QStringLiteral("::"));
            }
            t = t.left(s) + part + t.mid(end);
        }
    }
    query.sql().setText(t);
}

void ClearInList(int key) {
    auto q = query({QStringLiteral("DELETE FROM TALDA.CLAUSULA_IN WHERE CHAVE = :Chave")});
    q->paramByName(QStringLiteral("Chave")).setAsInteger(key);
    q->execSql();
}

void AddToInList(int key, const plat::Value& value) {
    QString column;
    switch (value.type()) {
        case plat::Value::Type::Int:
        case plat::Value::Type::Float:
        case plat::Value::Type::Currency:
            column = QStringLiteral("NUMERO ) ");
            break;
        case plat::Value::Type::DateTime:
            column = QStringLiteral("DATA )");
            break;
        case plat::Value::Type::Text:
            column = QStringLiteral("CARACTER ) ");
            break;
        default:
            throw plat::Error(QStringLiteral("Tipo de dado inválido!"));
    }
    auto q = query({QStringLiteral("INSERT INTO TALDA.CLAUSULA_IN ( CHAVE , "), column,
                    QStringLiteral("VALUES ( :CHAVE , :DADOS )")});
    q->paramByName(QStringLiteral("CHAVE")).setAsInteger(key);
    // Bound with the value's own type: numbers and dates never pass through text.
    q->paramByName(QStringLiteral("DADOS")).setValue(value);
    q->execSql();
}

QString SubstituiTexto(const QString& text, const QString& oldText, const QString& newText) {
    if (oldText.isEmpty())
        return text;
    QString out;
    qsizetype from = 0;
    for (qsizetype at; (at = text.indexOf(oldText, from)) >= 0; from = at + oldText.size()) {
        out += QStringView(text).mid(from, at - from);
        out += newText;
    }
    out += QStringView(text).mid(from);
    return out;
}

void SubstituiTextoSQL(plat::Query& query, const QString& oldText, const QString& newText) {
    for (int i = 0; i < query.sql().count(); ++i) {
        query.sql().setLine(i, SubstituiTexto(query.sql()[i], oldText, newText));
    }
}

}  // namespace frame
