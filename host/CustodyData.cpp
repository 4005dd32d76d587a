#include "CustodyData.h"

#include <QDateTime>

namespace host {

namespace {

// The batch's send date, and one row per cheque in the order of the file with
// what the remittance needs: the account's custody codes, the cheque, its
// issuer when he is a registered client (his document's digits with the
// leading zeros a CPF of 11 or a CNPJ of 14 digits may have lost), and the
// batch's line numbers and totals.
constexpr const char* kItems = R"(
    select c.codigo_empresa_custodia::text, c.codigo_agencia::text, c.numero_conta::text,
           c.digito, c.codigo_filial_custodia::text, cp.codigo_barra,
           (round(cp.valor * 100))::bigint::text,
           to_char(cp.data, 'YYYY-MM-DD HH24:MI:SS'), to_char(cp.vencimento, 'YYYY-MM-DD HH24:MI:SS'),
           cp.codigo_cliente_emitente::text,
           lpad(d.digitos, greatest(length(d.digitos), case when e.tipo_pessoa = 'J' then 14 else 11 end), '0'),
           e.tipo_pessoa,
           c.id_custodia_cheque::text, i.id_custodia_cheque_item::text,
           (row_number() over (order by i.id_custodia_cheque_item) + 1)::text,
           (count(*) over () + 2)::text,
           (count(*) over ())::text,
           (round(sum(cp.valor) over () * 100))::bigint::text
      from talda_fin.custodia_cheque c
      join talda_fin.custodia_cheque_item i on i.id_custodia_cheque = c.id_custodia_cheque
      join talda_fin.cheque_pre cp on cp.sequencial_cheque_pre = i.sequencial_cheque_pre
      left join talda_ven.entidade e on e.codigo_entidade = cp.codigo_cliente_emitente
      cross join lateral (select regexp_replace(e.cpf_cnpj, '[^0-9]', '', 'g') as digitos) d
     where c.id_custodia_cheque = $1
     order by i.id_custodia_cheque_item)";

CobrancaDateTime dateTime(const Cell& cell) {
    CobrancaDateTime d{};
    if (!cell)
        return d;
    const QDateTime t = QDateTime::fromString(QString::fromUtf8(*cell), "yyyy-MM-dd HH:mm:ss");
    d.year = t.date().year();
    d.month = t.date().month();
    d.day = t.date().day();
    d.hour = t.time().hour();
    d.minute = t.time().minute();
    d.second = t.time().second();
    return d;
}

qint64 number(const Cell& cell) {
    return cell ? cell->toLongLong() : 0;
}

QString text(const Cell& cell) {
    return cell ? QString::fromUtf8(*cell) : QString();
}

}  // namespace

std::vector<BatchSummary> listBatches(PGconn* c) {
    const auto rows = query(c, R"(
        select c.id_custodia_cheque::text, to_char(c.data, 'DD/MM/YYYY'),
               to_char(c.data_envio, 'DD/MM/YYYY HH24:MI:SS'),
               c.codigo_agencia || ' / ' || c.numero_conta || '-' || c.digito,
               count(i.id_custodia_cheque_item)::text,
               (round(coalesce(sum(cp.valor), 0) * 100))::bigint::text
          from talda_fin.custodia_cheque c
          left join talda_fin.custodia_cheque_item i on i.id_custodia_cheque = c.id_custodia_cheque
          left join talda_fin.cheque_pre cp on cp.sequencial_cheque_pre = i.sequencial_cheque_pre
         where c.codigo_empresa = pkg_talda.get_empresa()
         group by c.id_custodia_cheque
         order by c.id_custodia_cheque desc)");
    std::vector<BatchSummary> list;
    for (const Row& r : rows.value_or(Rows())) {
        list.push_back(
            {number(r[0]), text(r[1]), text(r[2]), text(r[3]), int(number(r[4])), number(r[5])});
    }
    return list;
}

const char* CustodyBatch::keep(const Cell& cell) {
    if (!cell)
        return nullptr;
    texts_.push_back(*cell);
    return texts_.back().constData();
}

bool CustodyBatch::load(PGconn* c, qint64 batch, QString& error) {
    const QByteArray id = QByteArray::number(batch);
    const auto head =
        query(c,
              "select to_char(data_envio, 'YYYY-MM-DD HH24:MI:SS') from talda_fin.custodia_cheque "
              "where id_custodia_cheque = $1",
              {id});
    const auto rows = query(c, kItems, {id});
    if (!head || !rows) {
        error = QStringLiteral("the batch could not be read");
        return false;
    }
    if (head->empty()) {
        error = QStringLiteral("there is no custody batch %1").arg(batch);
        return false;
    }
    dataEnvio_ = dateTime(head->front()[0]);
    items_.clear();
    texts_.clear();
    for (const Row& r : *rows) {
        CobrancaCustodyItem i{};
        i.codigo_empresa_custodia = keep(r[0]);
        i.codigo_agencia = keep(r[1]);
        i.numero_conta = keep(r[2]);
        i.digito = keep(r[3]);
        i.codigo_filial_custodia = keep(r[4]);
        i.codigo_barra = keep(r[5]);
        i.valor_cheque = number(r[6]);
        i.data = dateTime(r[7]);
        i.vencimento = dateTime(r[8]);
        i.codigo_cliente_emitente = keep(r[9]);
        i.cgc = keep(r[10]);
        i.tipo_pessoa = keep(r[11]);
        i.id_custodia_cheque = number(r[12]);
        i.id_custodia_cheque_item = number(r[13]);
        i.sequencial_linha = number(r[14]);
        i.total_linhas = number(r[15]);
        i.qtde_registros = number(r[16]);
        i.valor_total = number(r[17]);
        items_.push_back(i);
    }
    return true;
}

CobrancaCustodyScreen CustodyBatch::screen(const QString& path) {
    path_ = path.toUtf8();
    CobrancaCustodyScreen s{};
    s.version = COBRANCA_CUSTODY_SCREEN_VERSION;
    s.size = sizeof(CobrancaCustodyScreen);
    s.remessa.data_envio = dataEnvio_;
    s.remessa.itens = items_.empty() ? nullptr : items_.data();
    s.remessa.item_count = uint32_t(items_.size());
    s.remessa.nome_arquivo = path_.constData();
    return s;
}

bool defaultCustodyAccount(PGconn* c, qint64& agency, qint64& account) {
    const auto rows = query(c,
                            "select distinct codigo_agencia::text, numero_conta::text "
                            "from talda_fin.custodia_cheque "
                            "where codigo_empresa = pkg_talda.get_empresa()");
    if (!rows || rows->size() != 1)
        return false;
    agency = number(rows->front()[0]);
    account = number(rows->front()[1]);
    return true;
}

}  // namespace host
