#pragma once
// Files and the MS-NRBF object-graph format: the object model, the strict reader and the writer.
#include "engine/core/log.h"
#include "engine/files/file_lock.h"
#include "engine/files/files.h"
#include "engine/nrbf/generic_list.h"
#include "engine/nrbf/graph.h"
#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"

namespace Pegloom {
namespace Files = Loom::Files;
using Loom::LogLine;
}  // namespace Pegloom

namespace Pegloom::Nrbf {
using Loom::Nrbf::ArrayNode;
using Loom::Nrbf::ArrayShape;
using Loom::Nrbf::BinaryType;
using Loom::Nrbf::ClassLayout;
using Loom::Nrbf::ClassNode;
using Loom::Nrbf::GenericList;
using Loom::Nrbf::Graph;
using Loom::Nrbf::Library;
using Loom::Nrbf::MemberInfo;
using Loom::Nrbf::Node;
using Loom::Nrbf::NodeKind;
using Loom::Nrbf::PrimitiveType;
using Loom::Nrbf::Reader;
using Loom::Nrbf::ReadError;
using Loom::Nrbf::ReadOptions;
using Loom::Nrbf::ReadResult;
using Loom::Nrbf::StringNode;
using Loom::Nrbf::TypeInfo;
using Loom::Nrbf::Value;
using Loom::Nrbf::Writer;
}  // namespace Pegloom::Nrbf
