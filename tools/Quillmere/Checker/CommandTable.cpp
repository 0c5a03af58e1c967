#include "tools/Quillmere/Checker/CommandTable.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/System/Random.h"
#include "tools/Quillmere/Checker/CommandRegistry.h"

namespace
{
using enum eOperand;
using cOperands = std::span<const cScriptValue>;

constexpr int SCRIPT_RANDOM_CHANNEL = 13;

constexpr eScriptType STATEMENT = eScriptType::None;
constexpr eScriptType NUMBER = eScriptType::Number;
constexpr eScriptType STRING = eScriptType::String;
constexpr eScriptType BOOL = eScriptType::Bool;
constexpr eScriptType VECTOR = eScriptType::Vector;

int ToInteger(const cScriptValue& value)
{
    return FloatToInt(value.GetNumber());
}

cScriptValue GiveTrue(cCommandRegistry&, cOperands)
{
    return cScriptValue(true);
}

cScriptValue CountOfType(cCommandRegistry& registry, cOperands operands)
{
    registry.TellOfCountedType(operands[1].GetString());
    return cScriptValue(0.f);
}

/// Its identifier and type stand first, in both forms.
cScriptValue TellOfCreation(cCommandRegistry& registry, cOperands operands)
{
    registry.TellOfCreation(operands[0].GetString(), operands[1].GetString());
    return {};
}

cScriptValue GiveMinusOne(cCommandRegistry&, cOperands)
{
    return cScriptValue(-1.f);
}

cScriptValue GiveFarthest(cCommandRegistry&, cOperands)
{
    return cScriptValue(std::numeric_limits<float>::max());
}

cScriptValue GiveWar(cCommandRegistry&, cOperands)
{
    return cScriptValue("WAR");
}

/// A name that has just passed its lookup, so that a call around this one passes too.
template <size_t Index> cScriptValue GiveName(cCommandRegistry&, cOperands operands)
{
    return cScriptValue(StringToLower(operands[Index].GetString()));
}

cScriptValue CompareTexts(cCommandRegistry&, cOperands operands)
{
    return cScriptValue(StringEqualsNoCase(operands[0].GetString(), operands[1].GetString()));
}

cScriptValue CutText(cCommandRegistry&, cOperands operands)
{
    return cScriptValue(operands[0].GetString().Mid(ToInteger(operands[1]), ToInteger(operands[2])));
}

cScriptValue DrawNumber(cCommandRegistry&, cOperands operands)
{
    const int number = Random(SCRIPT_RANDOM_CHANNEL, ToInteger(operands[0]), ToInteger(operands[1]));
    return cScriptValue(static_cast<float>(number));
}

cScriptValue PrintInteger(cCommandRegistry&, cOperands operands)
{
    return cScriptValue(CString(ToInteger(operands[0])));
}

cScriptValue Assign(cCommandRegistry& registry, cOperands operands)
{
    registry.GetEvaluator().Exec(operands[0].GetString() + " = " + operands[1].GetString());
    return {};
}

cScriptValue StartTimer(cCommandRegistry& registry, cOperands operands)
{
    registry.StartTimer(operands[0].GetString(), operands[1], true);
    return {};
}

cScriptValue StopTimer(cCommandRegistry& registry, cOperands operands)
{
    registry.StopTimer(operands[0].GetString());
    return {};
}
} // namespace

eScriptType GetOperandType(eOperand operand)
{
    switch (operand)
    {
    case Number:
        return NUMBER;
    case Bool:
        return BOOL;
    case Vector:
        return VECTOR;
    default:
        return STRING;
    }
}

std::span<const cCommandRow> GetCommandTable()
{
    // clang-format off
    static const cCommandRow TABLE[] = {
    {"ADDHEROSKILL", STATEMENT, {String, Number}, {{"heroid", Id}, {"skill", Number}}},
    {"ADDHEROXP", STATEMENT, {String, Number}, {{"heroid", Id}, {"xpamount", Number}}},
    {"ADDMONEY", STATEMENT, {String, Number}, {{"empireid", Id}, {"value", Number}}},
    {"ADDPOPULATION", STATEMENT, {String, String, Number}, {{"empireid", Id}, {"planetid", Id}, {"value", Number}}},
    {"ADDRESEARCHPOINTS", STATEMENT, {String, Number}, {{"empireid", Id}, {"points", Number}}},
    {"ADDXP", STATEMENT, {String, Number}, {{"entityid", Id}, {"xp", Number}}},
    {"AIADDPATROLPOS", STATEMENT, {String, Vector}, {{"entityid", Id}, {"pos", Vector}}},
    {"AICONTROLOFF", STATEMENT, {String}, {{"entityid", Id}}},
    {"AICONTROLON", STATEMENT, {String}, {{"entityid", Id}}},
    {"AISETDISTANCE", STATEMENT, {String, Number}, {{"entityid", Id}, {"distance", Number}}},
    {"AISETMODE", STATEMENT, {String, Number, String}, {{"entityid", Id}, {"mode", Number},
        {"targetentityid", IdIfAny}}},
    {"ALLDESTROYED", BOOL, {Id}, {}, GiveTrue},
    {"ALLUNITDESTROYED", BOOL, {Id}, {}, GiveTrue},
    {"ANIMMODEOFF", STATEMENT},
    {"ANIMMODEON", STATEMENT},
    {"ANYDETECTED", BOOL, {Id, Id, Id}},
    {"ASSIGNHERO", STATEMENT, {String, String}, {{"targetentityid", Id}, {"heroid", FirstId}}},
    {"ATTACKENEMYIN", STATEMENT, {String, Number}, {{"entityid", Id}, {"distance", Number}}},
    {"ATTACKENTITY", STATEMENT, {String, String}, {{"entityid", Id}, {"targetentityid", Id},
        {"weapontarget", Number}}},
    {"BEEP", STATEMENT},
    {"CAMERAFOLLOWPOS", STATEMENT, {String, Vector, Bool}, {{"entityid", Id}, {"offset", Vector}, {"instant", Bool}}},
    {"CAMERAFOLLOWPOSINSTANT", STATEMENT, {String, Vector}, {{"entityid", Id}, {"offset", Vector}}},
    {"CAMERAFOLLOWROT", STATEMENT, {String, Number, Bool}, {{"entityid", Id}, {"rotate", Number}, {"instant", Bool}}},
    {"CAMERAGETPOS", VECTOR},
    {"CAMERAPLAY", STATEMENT, {String}, {{"filename", String}}},
    {"CAMERAPLAYK", STATEMENT, {String}, {{"filename", String}}},
    {"CAMERAPOSSET", STATEMENT, {Vector, Bool}, {{"position", Vector}, {"instant", Bool}}},
    {"CAMERAPOSSETINSTANT", STATEMENT, {Vector}, {{"position", Vector}}},
    {"CAMERAPOSSETRELATIVE", STATEMENT, {String, Vector, Bool}, {{"position", Vector}, {"entityid", Id},
        {"instant", Bool}}},
    {"CAMERAPOSSETRELATIVEINSTANT", STATEMENT, {String, Vector}, {{"position", Vector}, {"entityid", Id}}},
    {"CAMERAREC", STATEMENT, {String}, {{"filename", String}}},
    {"CAMERASETDIST", STATEMENT, {Number, Bool}, {{"distance", Number}, {"instant", Bool}}},
    {"CAMERASETDISTINSTANT", STATEMENT, {Number}, {{"distance", Number}}},
    {"CAMERASETPITCH", STATEMENT, {Number, Bool}, {{"pitch", Number}, {"instant", Bool}}},
    {"CAMERASETPITCHINSTANT", STATEMENT, {Number}, {{"pitch", Number}}},
    {"CAMERASETROT", STATEMENT, {Number, Bool}, {{"rotate", Number}, {"instant", Bool}}},
    {"CAMERASETROTINSTANT", STATEMENT, {Number}, {{"rotate", Number}}},
    {"CAMERASPEEDROT", STATEMENT, {Number, Bool}, {{"speed", Number}, {"instant", Bool}}},
    {"CANREVERSETERRAFORM", BOOL, {Id}},
    {"CANTERRAFORM", BOOL, {Id}},
    {"CHANGEOBJECTIVE", STATEMENT, {String}, {{"messageid", String}}},
    {"CHEATRESEARCHINVENTIONS", STATEMENT, {Id, Number}, {{"empireid", Id}, {"points", Number}}},
    {"COLONIZE", STATEMENT, {String, String}, {{"entityid", Id}, {"planetid", FirstId}}},
    {"COUNTTYPE", NUMBER, {IdIfAny, String}, {}, CountOfType},
    {"CREATEENTITY", STATEMENT, {String, String, String, String, Vector, String, Number, Bool, Bool, Bool, String,
        String, Number, Number, Vector, Number, Vector, Bool, Number, Number, Bool, Number, String, Bool, Bool, Bool,
        String}, {{"id", NewId}, {"baseid", String}, {"ownerid", OptionalId}, {"name", String},
        {"solarsystem", IdIfAny}, {"raceid", OptionalId}, {"startpos", Vector}, {"startrot", Vector},
        {"startscale", Vector}, {"formation", String}, {"needednrofships", Number}, {"rank", Number}, {"xp", Number},
        {"disableaicontrol", Bool}, {"hidden", Bool}, {"pathfinding", Bool}, {"startrotangle", Number},
        {"visible", Bool}, {"upkeepmultiplier", Number}, {"herotype", Number}, {"searchfreepos", Bool},
        {"heroface", Number}, {"script", String}, {"canrefill", Bool}, {"isforai", Bool}, {"mainhero", Bool},
        {"herohead", String}}, TellOfCreation},
    {"DAMAGED", BOOL, {Id, Number}, {}, GiveTrue},
    {"DAMAGEENTITY", STATEMENT, {String, Number, Number, Bool, Number}, {{"entityid", Id}, {"percent", Number},
        {"shipnr", Number}, {"witheffekt", Bool}, {"target", Number}}},
    {"DEPLOYDRONE", STATEMENT, {String, Vector}, {{"entityid", Id}, {"position", Vector}}},
    {"DEPLOYENTITY", STATEMENT, {String, String}, {{"entityid", Id}, {"targetentityid", Id}}},
    {"DEPLOYENTITYINSTANT", STATEMENT, {String}, {{"entityid", Id}}},
    {"DEPLOYMINE", STATEMENT, {String, Vector}, {{"entityid", Id}, {"position", Vector}}},
    {"DESTROYED", BOOL, {Id, Number}, {}, GiveTrue},
    {"DESTRUCT", STATEMENT, {String, Bool, Bool}, {{"entityid", Id}, {"detonation", Bool}, {"wreckcreate", Bool}}},
    {"DETECTED", BOOL, {Id, Id}, {}, GiveTrue},
    {"DISABLEWORMHOLE", STATEMENT, {String}, {{"wormholeid", IdIfAny}}},
    {"DISTANCE", NUMBER, {Id, Id}, {{"entityid", String}, {"targetentityid", String}}, GiveFarthest},
    {"DISTANCEPOS", NUMBER, {Vector, Vector}, {{"source", Vector}, {"target", Vector}}},
    {"EMPIREAICONTROLOFF", STATEMENT, {String}, {{"empireid", Id}}},
    {"EMPIREAICONTROLON", STATEMENT, {String}, {{"empireid", Id}}},
    {"ENABLEDEMOMODELOGOS", STATEMENT},
    {"ENABLESPYINFO", STATEMENT, {Bool}, {{"value", Bool}}},
    {"ENABLEWORMHOLE", STATEMENT, {String}, {{"wormholeid", IdIfAny}}},
    {"ENTITYSETSIGNEDOFF", STATEMENT, {String}, {{"entityid", Id}}},
    {"ENTITYSETSIGNEDON", STATEMENT, {String}, {{"entityid", Id}}},
    {"FCAMFOLLOW", STATEMENT, {String, Bool, Number}, {{"entityid", Id}, {"rotlock", Bool}, {"speed", Number}}},
    {"FCAMFOLLOWOFF", STATEMENT},
    {"FCAMSETPITCH", STATEMENT, {Number, Number, Bool}, {{"pitch", Number}, {"speed", Number}, {"instant", Bool}}},
    {"FCAMSETPITCHREL", STATEMENT, {Number, Number, Bool}, {{"pitch", Number}, {"speed", Number},
        {"instant", Bool}}},
    {"FCAMSETPOS", STATEMENT, {Vector, Number, Bool}, {{"position", Vector}, {"speed", Number}, {"instant", Bool}}},
    {"FCAMSETPOSREL", STATEMENT, {Vector, Number, Bool}, {{"position", Vector}, {"speed", Number}, {"instant", Bool}}},
    {"FCAMSETROT", STATEMENT, {Number, Number, Bool}, {{"rotation", Number}, {"speed", Number}, {"instant", Bool}}},
    {"FCAMSETROTREL", STATEMENT, {Number, Number, Bool}, {{"rotation", Number}, {"speed", Number},
        {"instant", Bool}}},
    {"FIND", BOOL, {Id}, {}, GiveTrue},
    {"FINDHERO", BOOL, {Id}},
    {"FINDSHIP", BOOL, {Id}},
    {"FOLLOW", STATEMENT, {String, String}, {{"entityid", Id}, {"targetentityid", Id}}},
    {"GENERALMESSAGE", STATEMENT, {String, String, String, String, String, String, String, String, String, String,
        String}, {{"messageid", Id}, {"empireid", Id}, {"param0", String}, {"param1", String}, {"param2", String},
        {"param3", String}, {"param4", String}, {"param5", String}, {"param6", String}, {"param7", String},
        {"param8", String}, {"param9", String}}},
    {"GENERATENAME", STRING, {String, Number}},
    {"GETACCESSIBLEINVENTION", STRING, {Id, Id}},
    {"GETACTSOLARSYSTEM", STRING},
    {"GETALLCOLONIES", NUMBER, {Id}},
    {"GETCAMPAIGNMODE", NUMBER},
    {"GETCOLLISIONPOS", VECTOR, {Id, Id}},
    {"GETCONTINOUSINCOME", NUMBER, {Id}},
    {"GETCURRENTHP", NUMBER, {Id}},
    {"GETCURRENTHPPERCENT", NUMBER, {Id}},
    {"GETDEPLOYEDTO", STRING, {Id}},
    {"GETDIFFICULTLEVEL", NUMBER},
    {"GETDISEASETIME", NUMBER, {Id}},
    {"GETEMPIRERACE", STRING, {Id}, {{"empireid", String}}},
    {"GETEMPIRERELATION", STRING, {Id, Id}, {{"empireid", String}, {"targetempireid", String}}, GiveWar},
    {"GETENTITYNAME", STRING, {Id}},
    {"GETENTITYOWNER", STRING, {Id}},
    {"GETENTITYSYSTEM", STRING, {Id}, {}, GiveName<0>},
    {"GETENTITYTYPE", STRING, {Id}},
    {"GETHEROASSIGNEDTO", STRING, {Id}},
    {"GETHEROASSIGNEDTOTYPE", NUMBER, {Id}},
    {"GETHEROLIMIT", BOOL, {Id}},
    {"GETHEROSKILL", STRING, {Id}},
    {"GETHEROTYPE", NUMBER, {Id}},
    {"GETINVENTIONPERCENTAGE", NUMBER, {Id, Id}},
    {"GETINVENTIONRPCOST", NUMBER, {Id, String}},
    {"GETINVENTIONSTATUS", NUMBER, {Id, String}},
    {"GETLARGESTCOLONY", STRING, {Id, Id}, {}, GiveName<1>},
    {"GETLASTKILLERENTITY", STRING, {Id}},
    {"GETLEVELNR", NUMBER},
    {"GETMAINHERORANK", NUMBER},
    {"GETMONEY", NUMBER, {Id}},
    {"GETMORPLANET", NUMBER, {Id, Id}},
    {"GETMTIME", NUMBER},
    {"GETMULTIPLAYERRESEARCHLIMIT", NUMBER},
    {"GETORECONTENT", NUMBER, {Id}},
    {"GETOREMINED", NUMBER, {Id}},
    {"GETPITCHENTITY", NUMBER, {Id}},
    {"GETPLANETRADIUS", NUMBER, {Id}},
    {"GETPLAYEREMPIREID", STRING},
    {"GETPOPPLANET", NUMBER, {Id, Id}},
    {"GETPOPSYSTEM", NUMBER, {Id, Id}},
    {"GETPOS", VECTOR, {Id}},
    {"GETPRODUCTIONCAPACITY", NUMBER, {Id}},
    {"GETRANDOMHEROESSTATE", BOOL},
    {"GETRESEARCHINGINVENTION", STRING, {Id}},
    {"GETRESEARCHPOINTS", NUMBER, {Id}},
    {"GETRNDEVENTPROBABILITY", NUMBER},
    {"GETROTENTITY", NUMBER, {Id}},
    {"GETSHIPSPEED", NUMBER, {Id, Bool}, {}, GiveMinusOne},
    {"GETSKIPANIMATION", NUMBER},
    {"GETSMALLESTCOLONY", STRING, {Id, Id}},
    {"GETSPENTRESEARCHPOINTS", NUMBER, {Id}},
    {"GETSQUADNUMBER", NUMBER, {Id}},
    {"GETSTOLENTECHNOLOGIESNUMBER", NUMBER, {Id}},
    {"GETSYSTEMCOLONIES", NUMBER, {Id, Id}},
    {"GETTECHLEVEL", NUMBER, {Id}},
    {"GETTIMER", NUMBER, {String}, {{"timerid", String}}},
    {"GETTIMERREMAINING", NUMBER, {String}, {{"timerid", String}}},
    {"GETTRADERCASHINMISSION", NUMBER, {Id}},
    {"GETUPKEEP", NUMBER, {Id}},
    {"GETVALUE2DIFFICULTY", NUMBER, {Number, Number, Number}},
    {"HEROMESSAGE", STATEMENT, {String, String, String, String, String, String, String, String, String, String, String},
        {{"messageid", OptionalId}, {"heroid", OptionalId}, {"empireid", OptionalId}, {"param0", String}, {"param1", String}, {"param2", String},
        {"param3", String}, {"param4", String}, {"param5", String}, {"param6", String}, {"param7", String},
        {"param8", String}, {"param9", String}}},
    {"ISATTACKEDBYSPY", BOOL, {Id}, {}, GiveTrue},
    {"ISCAMERAROTSTOPT", BOOL, {}, {}, GiveTrue},
    {"ISCAMERASTOPT", BOOL, {}, {}, GiveTrue},
    {"ISDEPLOYED", BOOL, {Id}, {}, GiveTrue},
    {"ISENABLEWORMHOLE", BOOL, {Id}},
    {"ISENEMYDETECTEDIN", BOOL, {Id, Number}},
    {"ISENTITYDETECTEDIN", BOOL, {Vector, Number, Id, Id}, {}, GiveTrue},
    {"ISEQ", BOOL, {String, String}, {}, CompareTexts},
    {"ISINBATTLE", BOOL, {Id}, {}, GiveTrue},
    {"ISMAXPOPULATION", BOOL, {Id}},
    {"ISMESSAGEINPUFFER", BOOL, {Id}, {}, GiveTrue},
    {"ISMULTIPLAYER", BOOL},
    {"ISPLAYEREMPIRE", BOOL, {Id}},
    {"ISPRODUCTABLE", BOOL, {Number, Id}, {}, GiveTrue},
    {"ISRANDOMEMPIRE", BOOL, {Id}},
    {"ISREALEMPIRE", BOOL, {Id}, {}, GiveTrue},
    {"ISSCREENACTIVE", BOOL, {String}, {}, GiveTrue},
    {"ISSELECTED", BOOL, {Id}},
    {"ISSIGNED", BOOL, {Id}},
    {"ISSIGNEDALL", BOOL, {Id}},
    {"ISTRAVELLING", BOOL, {Id}, {}, GiveTrue},
    {"ISTRAVELLINGIN", BOOL, {Id, Id}},
    {"ISUNDERPRODUCTION", BOOL, {Id}, {}, GiveTrue},
    {"JUMP", STATEMENT, {String, String}, {{"entityid", Id}, {"wormholeid", FirstId}}},
    {"LINEARCAMERAOFF", STATEMENT},
    {"LINEARCAMERAON", STATEMENT},
    {"LOADACTSOLARSYSTEM", STATEMENT},
    {"LOADSYSTEM", STATEMENT, {String, Number}, {{"systemname", String}, {"slotnumber", Number}}},
    {"LOADVARIABLE", STATEMENT, {String}, {{"variable", String}}},
    {"LOG", STATEMENT, {String, String}, {{"messageid", String}, {"param0", String}}},
    {"LOSE", STATEMENT, {String, String}, {{"message", MessageId}, {"empireid", OptionalId}}},
    {"MAKEACTIVE", STATEMENT, {String}, {{"entityid", Id}}},
    {"MAKEINVULOFF", STATEMENT, {String}, {{"entityid", Id}}},
    {"MAKEINVULON", STATEMENT, {String}, {{"entityid", Id}}},
    {"MAKEPASSIVE", STATEMENT, {String}, {{"entityid", Id}}},
    {"MESSAGE", STATEMENT, {String, String, String, String, String, String, String, String, String, String, String},
        {{"messageid", MessageId}, {"empireid", OptionalId}, {"param0", String}, {"param1", String}, {"param2", String},
        {"param3", String}, {"param4", String}, {"param5", String}, {"param6", String}, {"param7", String},
        {"param8", String}, {"param9", String}}},
    {"MID", STRING, {String, Number, Number}, {}, CutText},
    {"MINEASTEROID", STATEMENT, {String, String}, {{"entityid", OptionalId}, {"targetentityid", OptionalId}}},
    {"MOVEENTITY", STATEMENT, {String, Vector}, {{"entityid", Id}, {"position", Vector}, {"speed", Number}}},
    {"MOVEENTITYINSTANT", STATEMENT, {String, Vector}, {{"entityid", Id}, {"targetentityid", String},
        {"position", Vector}}},
    {"MOVEENTITYRELATIVE", STATEMENT, {String, String, Vector}, {{"entityid", Id}, {"targetentityid", FirstId},
        {"offset", Vector}}},
    {"MOVEHEROPOOL", STATEMENT, {String}, {{"heroid", Id}}},
    {"PAUSE", STATEMENT},
    {"POPTRANSPORT", STATEMENT, {String, String}, {{"entityid", Id}, {"planetid", FirstId}}},
    {"RANDOM", NUMBER, {Number, Number}, {}, DrawNumber},
    {"RECONSYSTEM", STATEMENT, {String, String, Number}, {{"empireid", Id}, {"targetsystemid", Id}, {"time", Number}}},
    {"RESETSLOT", STATEMENT, {Number}, {{"slotnumber", Number}}},
    {"RESTARTLEVEL", STATEMENT},
    {"REVERSETERRAFORM", STATEMENT, {String}, {{"entityid", Id}}},
    {"RNDSELECT", BOOL, {Number}, {}, GiveTrue},
    {"RNDSELECTINIT", STATEMENT},
    {"SAVEACTSOLARSYSTEM", STATEMENT},
    {"SAVEENTITY", STATEMENT, {Id, Number}, {{"entityname", Id}, {"slotnumber", Number}}},
    {"SAVESYSTEM", STATEMENT, {String, Number}, {{"systemname", String}, {"slotnumber", Number}}},
    {"SAVEVARIABLE", STATEMENT, {String}, {{"variable", String}}},
    {"SET", STATEMENT, {String, String}, {{"variable", Verbatim}, {"value", Verbatim}}, Assign},
    {"SETACTSOLARSYSTEM", STATEMENT, {String}, {{"systemid", Id}}},
    {"SETCONTINOUSINCOME", STATEMENT, {Id, Number}, {{"empireid", Id}, {"value", Number}}},
    {"SETEMPIRERELATIONALLY", STATEMENT, {String, String}, {{"empireid", Id}, {"targetempireid", FirstId}}},
    {"SETEMPIRERELATIONNEUTRAL", STATEMENT, {String, String}, {{"empireid", Id}, {"targetempireid", FirstId}}},
    {"SETEMPIRERELATIONWAR", STATEMENT, {String, String}, {{"empireid", Id}, {"targetempireid", FirstId}}},
    {"SETENTITYGUARDBYAIOFF", STATEMENT, {String}, {{"entityid", Id}}},
    {"SETENTITYGUARDBYAION", STATEMENT, {String}, {{"entityid", Id}}},
    {"SETENTITYMAXSPEED", STATEMENT, {String, Number}, {{"entityid", Id}, {"speed", Number}}},
    {"SETENTITYNAME", STATEMENT, {Id, String}, {{"entityid", Id}, {"name", String}}},
    {"SETENTITYOWNER", STATEMENT, {String, String}, {{"entityid", Id}, {"empireid", FirstId}}},
    {"SETGLOBAL", STATEMENT, {String, String}, {{"variable", Verbatim}, {"value", Verbatim}}, Assign},
    {"SETHIDDENOFF", STATEMENT, {String}, {{"entityid", Id}}},
    {"SETHIDDENON", STATEMENT, {String}, {{"entityid", Id}}},
    {"SETINVENTIONPERCENTAGE", STATEMENT, {Id, Id, Number}, {{"empireid", Id}, {"inventionid", Id}, {"value", Number}}},
    {"SETINVENTIONSTATUS", STATEMENT, {String, String, Number}, {{"empireid", Id}, {"inventionid", Id},
        {"status", Number}}},
    {"SETLANDING", STATEMENT, {String, String}, {{"entityid", Id}, {"planetid", FirstId}}},
    {"SETMINEABUNDANCE", STATEMENT, {String, Number}, {{"entityid", Id}, {"value", Number}}},
    {"SETMONEY", STATEMENT, {String, Number}, {{"empireid", Id}, {"value", Number}}},
    {"SETMORAL", STATEMENT, {String, Number}, {{"planetid", Id}, {"value", Number}}},
    {"SETMUSICLEVEL", STATEMENT, {Number}, {{"level", Number}}},
    {"SETNEXTSCENARIO", STATEMENT, {String}, {{"scenarioid", String}}},
    {"SETPATHFINDINGOFF", STATEMENT, {String}, {{"entityid", Id}}},
    {"SETPATHFINDINGON", STATEMENT, {String}, {{"entityid", Id}}},
    {"SETPLANETOWNER", STATEMENT, {String, String}, {{"empireid", Id}, {"planetid", Id}}},
    {"SETPLANETSURFACE", STATEMENT, {String, String}, {{"surface", String}, {"planetid", Id}}},
    {"SETPLANETTYPE", STATEMENT, {String, String, String}, {{"typeid", String}, {"modelid", String},
        {"planetid", Id}}},
    {"SETPOPGROWTHPLANET", STATEMENT, {String, Number}, {{"planetid", Id}, {"value", Number}}},
    {"SETPOPULATION", STATEMENT, {String, String, Number}, {{"empireid", Id}, {"planetid", Id}, {"value", Number}}},
    {"SETPRODBONUSPLANET", STATEMENT, {String, Number}, {{"planetid", Id}, {"value", Number}}},
    {"SETPRODUCTIONINFO", STATEMENT, {Bool}, {{"value", Bool}}},
    {"SETRADARRANGESOFF", STATEMENT, {String}, {{"systemid", Id}}},
    {"SETRADARRANGESON", STATEMENT, {String}, {{"systemid", Id}}},
    {"SETRESEARCHINFO", STATEMENT, {Bool}, {{"value", Bool}}},
    {"SETRESEARCHPOINTS", STATEMENT, {String, Number}, {{"empireid", Id}, {"value", Number}}},
    {"SETSKYTESSOREFFEKT", STATEMENT, {String, String}, {{"entityid", Id}, {"weaponid", String}}},
    {"SETTRACKTORBEAMOFF", STATEMENT, {Id}, {{"entityid", Id}}},
    {"SETTRACKTORBEAMON", STATEMENT, {Id, Id}, {{"entityid", Id}, {"targetentityid", Id}}},
    {"SETTRADERCASHINMISSION", STATEMENT, {Id, Number}, {{"empireid", Id}, {"value", Number}}},
    {"SETVISIBLEOFF", STATEMENT, {String, String}, {{"entityid", Id}, {"empireid", OptionalId}}},
    {"SETVISIBLEON", STATEMENT, {String, String}, {{"entityid", Id}, {"empireid", OptionalId}}},
    {"SETWORLDOFF", STATEMENT, {String, Vector, Number}, {{"systemid", Id}, {"distance", Number},
        {"position", Vector}}},
    {"SETWORLDON", STATEMENT},
    {"SETWORMHOLEFAST", STATEMENT, {String}, {{"wormholeid", OptionalId}}},
    {"SETWORMHOLENORMAL", STATEMENT, {String}, {{"wormholeid", OptionalId}}},
    {"SETWORMHOLESLOW", STATEMENT, {String}, {{"wormholeid", OptionalId}}},
    {"SETWORMHOLETARGET", STATEMENT, {String, String}, {{"wormholeid", Id}, {"targetid", IdIfAny}}},
    {"STARTSPYING", STATEMENT, {String, String, String}, {{"entityid", Id}, {"action", String},
        {"targetentityid", FirstId}}},
    {"STARTTIMER", STATEMENT, {String, Number}, {{"timerid", TimerName}, {"maxvalue", Number}}, StartTimer},
    {"STOPENTITY", STATEMENT, {String}, {{"entityid", Id}}},
    {"STOPTIMER", STATEMENT, {String}, {{"timerid", TimerName}}, StopTimer},
    {"STR", STRING, {Number}, {}, PrintInteger},
    {"STRANDEDENTITYOFF", STATEMENT, {String}, {{"entityid", Id}}},
    {"STRANDEDENTITYON", STATEMENT, {String}, {{"entityid", Id}}},
    {"TCAMCONTROT", STATEMENT, {Number}, {{"speed", Number}}},
    {"TCAMCONTROTOFF", STATEMENT},
    {"TCAMFOLLOW", STATEMENT, {String, Bool, Number, Bool}, {{"entityid", Id}, {"rotlock", Bool}, {"speed", Number},
        {"instant", Bool}}},
    {"TCAMFOLLOWOFF", STATEMENT},
    {"TCAMGETDIST", NUMBER},
    {"TCAMGETPITCH", NUMBER},
    {"TCAMGETROT", NUMBER},
    {"TCAMSETDIST", STATEMENT, {Number, Number, Bool}, {{"distance", Number}, {"speed", Number}, {"instant", Bool}}},
    {"TCAMSETDISTREL", STATEMENT, {Number, Number, Bool}, {{"distance", Number}, {"speed", Number}, {"instant", Bool}}},
    {"TCAMSETPITCH", STATEMENT, {Number, Number, Bool}, {{"pitch", Number}, {"speed", Number}, {"instant", Bool}}},
    {"TCAMSETPITCHENTITY", STATEMENT, {String, Number, Number, Bool}, {{"entityid", Id}, {"speed", Number},
        {"pitch", Number}, {"instant", Bool}}},
    {"TCAMSETPITCHREL", STATEMENT, {Number, Number, Bool}, {{"pitch", Number}, {"speed", Number}, {"instant", Bool}}},
    {"TCAMSETPOS", STATEMENT, {Vector, Number, Bool}, {{"position", Vector}, {"speed", Number}, {"notinstant", Bool}}},
    {"TCAMSETPOSENTITY", STATEMENT, {String, Number, Bool}, {{"entityid", Id}, {"speed", Number}, {"instant", Bool}}},
    {"TCAMSETPOSREL", STATEMENT, {Vector, Number, Bool}, {{"position", Vector}, {"speed", Number}, {"instant", Bool}}},
    {"TCAMSETROT", STATEMENT, {Number, Number, Bool}, {{"rotation", Number}, {"speed", Number}, {"instant", Bool}}},
    {"TCAMSETROTENTITY", STATEMENT, {String, Number, Number, Bool}, {{"entityid", Id}, {"speed", Number},
        {"rotation", Number}, {"instant", Bool}}},
    {"TCAMSETROTREL", STATEMENT, {Number, Number, Bool}, {{"rotation", Number}, {"speed", Number}, {"instant", Bool}}},
    {"TCAMSTOPCONTROT", STATEMENT},
    {"TERRAFORM", STATEMENT, {String}, {{"entityid", Id}}},
    {"TYPEDESTROYED", BOOL, {Id, String}, {}, GiveTrue},
    {"WIN", STATEMENT, {String, String}, {{"message", MessageId}, {"empireid", IdIfAny}}},
    };
    // clang-format on
    return TABLE;
}
