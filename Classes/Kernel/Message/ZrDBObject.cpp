#include "Classes/Kernel/Message/ZrDBObject.h"

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"

namespace {

constexpr const char* kCreateMessage =
    "create table if not exists tb_message (mobile char(16) not null, msgid integer primary key,svrid integer not "
    "null,playstate int, time double,flag int,state int,content varchar,type int default 0,subType char(1))";
constexpr const char* kCreatePics =
    "create table if not exists tb_picsUrlFileKey(msgid integer primary key,svrid integer not null,url "
    "varchar,filekey varchar)";
constexpr const char* kCreateCallOut =
    "create table if not exists tb_callrecord_yf(mobile char(30) not null,recordid integer,calltime integer,name "
    "char(100))";
constexpr const char* kCreateCallIn =
    "create table if not exists tb_callInrecord_yf(mobile char(30) not null,recordid integer,callType "
    "integer,calltime integer,name char(100))";
constexpr const char* kCreateUser =
    "create table if not exists tb_user (mobile char(16) primary key,uin char(32) ,pwd bolb,bind int default "
    "0,bindTime TIMESTAMP default CURRENT_TIMESTAMP)";
constexpr const char* kCreateTelAndUuid =
    "create table if not exists tb_telAnduuid(mobile char(30) not null,uuid char(30) not null,Keyid integer primary "
    "key)";
constexpr const char* kCreateFriendSig =
    "create table if not exists tb_friendSig_yf(mobile char(30) ,uuid char(30) ,sig char(30) ,Keyid integer primary "
    "key)";
constexpr const char* kCreateHistory =
    "create table if not exists tb_changeHistoryv2 (historyID varchar primary key, time int, mobile char(16) not "
    "null, state int)";

// A conversation is paged by peer and time, and received ids are looked up by server id.
void indexMessages(CSqliteDB& db) {
    db.Exec("create index if not exists tb_message_mobile_time on tb_message (mobile, time)");
    db.Exec("create index if not exists tb_message_svrid on tb_message (svrid)");
}

}  // namespace

std::shared_ptr<ZrDBObject> ZrDBObject::open(const std::optional<std::string>& path, const char* createSql,
                                             const ZrDBConnection::Prepare& prepare) {
    return std::make_shared<ZrDBObject>(ZrDBConnection::open(path, createSql, prepare));
}

std::shared_ptr<ZrDBObject> ZrDBObject::messageDBWithUinIsGroup(const std::string& id, bool /*isGroup*/) {
    return std::make_shared<ZrDBObject>(
        ZrDBConnection::open(NvFileManager::fileForMessageDB(id), kCreateMessage, indexMessages, true));
}

std::shared_ptr<ZrDBObject> ZrDBObject::picsUrlFileKeyDB() { return open(NvFileManager::fileForUrlFileKeyDB(), kCreatePics); }

std::shared_ptr<ZrDBObject> ZrDBObject::callRecordDB(const std::string&) {
    return open(NvFileManager::fileForCallOutDB(), kCreateCallOut);
}

std::shared_ptr<ZrDBObject> ZrDBObject::calltimInRecordDB(const std::string&) {
    return open(NvFileManager::fileForCallInDB(), kCreateCallIn);
}

std::shared_ptr<ZrDBObject> ZrDBObject::configDB() { return open(NvFileManager::fileForSelfInfoDB(), kCreateUser); }

std::shared_ptr<ZrDBObject> ZrDBObject::telAnduuidDB() {
    return open(NvFileManager::fileForUuidAndTelDB(), kCreateTelAndUuid);
}

std::shared_ptr<ZrDBObject> ZrDBObject::friendSigDB() { return open(NvFileManager::fileForFriendSigDB(), kCreateFriendSig); }

std::shared_ptr<ZrDBObject> ZrDBObject::changeHistoryDB() { return open(cHistoryDB(), kCreateHistory); }

std::optional<std::string> ZrDBObject::cHistoryDB() {
    auto docs = NvFileManager::docPath();
    if (!docs) return std::nullopt;
    return *docs + "/changeHistoryv2.db";
}

ZrDBObject::ZrDBObject(std::shared_ptr<ZrDBConnection> connection) : connection_(std::move(connection)) {
    if (connection_) lock_ = std::unique_lock(connection_->mutex());
}

ZrDBObject::~ZrDBObject() {
    // A connection outlives its users, so a transaction never stays open behind one.
    if (inTransaction_) rollback();
}

CSqliteDB* ZrDBObject::db() { return connection_ ? connection_->db() : nullptr; }

bool ZrDBObject::beginTransaction() {
    if (inTransaction_ || !exec("BEGIN")) return false;
    inTransaction_ = true;
    return true;
}

bool ZrDBObject::commitTranscation() {
    if (!inTransaction_) return false;
    if (!exec("COMMIT")) {
        rollback();
        return false;
    }
    inTransaction_ = false;
    return true;
}

bool ZrDBObject::rollback() {
    inTransaction_ = false;
    return exec("ROLLBACK");
}

int ZrDBObject::execCode(const char* sql, const std::vector<CSqliteDB::Param>& params) {
    CSqliteDB* d = db();
    return d ? d->Exec(sql, params) : SQLITE_ERROR;
}

bool ZrDBObject::exec(const char* sql, const std::vector<CSqliteDB::Param>& params) {
    return execCode(sql, params) == SQLITE_OK;
}

int ZrDBObject::query(const char* sql, const std::vector<CSqliteDB::Param>& params) {
    CSqliteDB* d = db();
    if (!d) return 0;
    const int rows = d->Query(sql, params);
    return rows < 0 ? 0 : rows;
}

bool ZrDBObject::any(const char* sql, const std::vector<CSqliteDB::Param>& params) {
    return query(sql, params) > 0 && integer(0, 0) > 0;
}

bool ZrDBObject::isNull(int row, int col) {
    CSqliteDB* d = db();
    return !d || !d->GetValue(row, col);
}

std::string ZrDBObject::text(int row, int col) {
    CSqliteDB* d = db();
    const char* cell = d ? d->GetValue(row, col) : nullptr;
    return cell ? std::string(cell) : std::string();
}

int64_t ZrDBObject::integer(int row, int col, int64_t fallback) {
    CSqliteDB* d = db();
    return d ? d->GetInt64(row, col, fallback) : fallback;
}

double ZrDBObject::real(int row, int col, double fallback) {
    CSqliteDB* d = db();
    return d ? d->GetDouble(row, col, fallback) : fallback;
}

bool ZrDBObject::insertPicsInfo(const pf::Dict& info) {
    auto entity = info["entity"].object<ZrMessageEntity>();
    if (!entity) return false;
    return exec("insert into tb_picsUrlFileKey (svrid, url, filekey) values (?, ?, ?)",
                {entity->svrid, info["url"].toString(), info["filekey"].toString()});
}

pf::Dict ZrDBObject::getPicsInfo(int64_t svrid) {
    pf::Dict out;
    const bool found = query("select url, filekey from tb_picsUrlFileKey where svrid = ? order by msgid limit 1", {svrid}) > 0;
    out["url"] = found ? text(0, 0) : std::string();
    out["filekey"] = found ? text(0, 1) : std::string();
    return out;
}
