// SPDX-License-Identifier: MIT
// How programs start and end. Functions 31h stay resident, 4Bh exec, 4Ch end, 4Dh return
// code, 50h/51h/62h the current PSP; the exec itself (environment, PSP,
// handles, vectors, the program's block and stack) and the end of a
// program (vectors back from the PSP, handles closed, blocks freed).

#include <algorithm>
#include <cctype>

#include "pc/dos/kernel.h"

namespace pc::dos {

namespace {

// Starts programs, which are native functions looked up by name, and cleans up after them. Exec
// gives the child an environment and a block with its PSP, then run_main calls its main with the
// child's registers, DTA and current PSP in force. Ending through terminate throws ProgramEnd,
// which run_main catches; the result goes to end_program and through last_return to function 4Dh.
// The PSP carries the saved vectors and handle table from start to end, so end_program reads it
// before freeing the block.
constexpr uint16_t MINIMUM_RESIDENT = 6;
// With the count byte before it and the CR after it, a full tail of 126 characters fills 128
// bytes.
constexpr uint16_t TAIL_LIMIT = 126;
constexpr uint32_t ENVIRONMENT_LIMIT = 0x8000;
constexpr uint16_t ROOT_PARAGRAPHS = PSP_BYTES / 16;
constexpr char ROOT_VARIABLES[] = "COMSPEC=C:\\COMMAND.COM\0PATH=\0";

void keep_resident(DosKernel& k, Call& c) {
  // A request for 2 paragraphs, say, still keeps 6.
  k.terminate(c.in.al(), EXIT_RESIDENT, std::max(c.in.dx, MINIMUM_RESIDENT));
}

void end(DosKernel& k, Call& c) { k.terminate(c.in.al(), EXIT_NORMAL); }

// 4Bh AL=0: DS:DX the program's name, ES:BX the parameter block: word
// environment segment (0: a copy of the parent's), far pointer to the
// command tail, far pointers to two FCBs.
void exec(DosKernel& k, Call& c) {
  if (c.in.al() != 0) return c.fail(ERROR_INVALID_FUNCTION);
  const std::string name = k.memory.read_string(c.ds_dx().linear(), PATH_TEXT_LIMIT);
  const FarPtr block{c.in.bx, c.in.es};
  const uint16_t environment = k.memory.read16(block);
  const FarPtr tail = k.memory.read_far(block.plus(2));
  // The tail starts with its length byte, so character i is at offset 1 + i. A CR within the
  // counted length ends the text early, and a count above 126 is cut.
  const uint8_t count = std::min<uint8_t>(k.memory.read8(tail), TAIL_LIMIT);
  std::string text;
  for (uint8_t i = 0; i < count; ++i) {
    const char ch = char(k.memory.read8(tail.plus(1 + i)));
    if (ch == '\r') break;
    text.push_back(ch);
  }
  if (const uint16_t error = k.exec(name, environment, text)) return c.fail(error);
  c.ok();
}

void return_code(DosKernel& k, Call& c) {
  c.out.ax = k.last_return;
  // Reading clears the code: a second 4Dh with no program ending in between gets 0.
  k.last_return = 0;
}

void set_psp(DosKernel& k, Call& c) { k.current_psp = c.in.bx; }
void get_psp(DosKernel& k, Call& c) { c.out.bx = k.current_psp; }

std::string read_variables(const Memory& memory, uint16_t segment) {
  std::string out;
  if (segment == 0) return out;
  const uint32_t base = uint32_t(segment) << 4;
  for (uint32_t i = 0; i < ENVIRONMENT_LIMIT; ++i) {
    const char ch = char(memory.read8(base + i));
    // A NUL that follows another NUL, or comes first, ends the environment. The copy keeps each
    // variable's own NUL but not this end mark, which allocate_environment adds again: A=1 NUL B=2
    // NUL NUL is read as 8 bytes.
    if (ch == 0 && (out.empty() || out.back() == 0)) break;
    out.push_back(ch);
  }
  return out;
}

}  // namespace

std::string program_key(std::string_view name) {
  const size_t slash = name.find_last_of("\\/:");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  std::string key(name);
  for (char& ch : key) ch = char(std::toupper(static_cast<unsigned char>(ch)));
  // The length test keeps a bare .COM as a name. C:\TOOLS\edit.com is EDIT.COM by now and ends as
  // EDIT.
  for (const char* ext : {".COM", ".EXE"})
    if (key.size() > 4 && key.ends_with(ext)) key.resize(key.size() - 4);
  return key;
}

// Lays out the variables, their end mark, a word of 1 and the program's path, rounded up to whole
// paragraphs: 40 bytes take 3. Returns 0 when the arena gives no block. The caller must pass the
// block on with set_owner, or free it.
uint16_t DosKernel::allocate_environment(const std::string& variables,
                                         const std::string& program_path) {
  std::string block = variables.empty() ? std::string(1, '\0') : variables + '\0';
  block += std::string("\x01\x00", 2) + program_path + '\0';
  // Owned by the caller until the new PSP exists; 0 would mean free.
  const ArenaResult r = arena.allocate(uint16_t((block.size() + 15) / 16), current_psp ? current_psp : MCB_OWNER_DOS);
  if (r.error) return 0;
  for (size_t i = 0; i < block.size(); ++i)
    memory.write8((uint32_t(r.segment) << 4) + uint32_t(i), uint8_t(block[i]));
  return r.segment;
}

void DosKernel::write_psp(uint16_t psp, uint16_t parent, uint16_t environment,
                          const std::string& tail) {
  const uint32_t base = uint32_t(psp) << 4;
  ArenaBlock block;
  arena.find(psp, block);
  memory.fill(base, PSP_BYTES, 0);
  memory.write8(base, 0xCD);
  memory.write8(base + 1, 0x20);
  memory.write16(base + PSP_TOP_OF_MEMORY, uint16_t(psp + block.paragraphs));
  memory.write16(base + PSP_PARENT, parent);
  memory.fill(base + PSP_HANDLES, PSP_HANDLE_SLOTS, HANDLE_FREE);
  memory.write16(base + PSP_ENVIRONMENT, environment);
  memory.write16(base + PSP_HANDLE_COUNT, PSP_HANDLE_SLOTS);
  memory.write_far(base + PSP_HANDLE_POINTER, FarPtr{PSP_HANDLES, psp});
  memory.write8(base + 0x50, 0xCD);
  memory.write8(base + 0x51, 0x21);
  memory.write8(base + 0x52, 0xCB);
  memory.fill(base + 0x5D, 11, ' ');
  memory.fill(base + 0x6D, 11, ' ');
  const size_t count = std::min<size_t>(tail.size(), TAIL_LIMIT);
  memory.write8(base + PSP_COMMAND_TAIL, uint8_t(count));
  for (size_t i = 0; i < count; ++i)
    memory.write8(base + PSP_COMMAND_TAIL + 1 + uint32_t(i), uint8_t(tail[i]));
  memory.write8(base + PSP_COMMAND_TAIL + 1 + uint32_t(count), '\r');
}

void DosKernel::create_root() {
  // The size leaves out the NUL that the language adds to the literal, so the text ends in the one
  // NUL that closes PATH, the form allocate_environment takes.
  const uint16_t environment =
      allocate_environment(std::string(ROOT_VARIABLES, sizeof ROOT_VARIABLES - 1), "");
  const ArenaResult block = arena.allocate(ROOT_PARAGRAPHS, MCB_OWNER_DOS);
  root_psp = block.segment;
  arena.set_owner(environment, root_psp, "COMMAND");
  arena.set_owner(root_psp, root_psp, "COMMAND");
  write_psp(root_psp, root_psp, environment, "");
  for (const Device d : {Device::Console, Device::Console, Device::Console, Device::Null,
                         Device::Printer}) {
    const auto handle = FileTable::free_handle(memory, root_psp);
    OpenFile file;
    file.device = d;
    file.access = ACCESS_READ_WRITE;
    file.handles = 1;
    // The slot must be filled before the next round, or free_handle would find it free again.
    memory.write8(FileTable::slot_address(root_psp, *handle), *files.add(std::move(file)));
  }
  for (const uint8_t n : {0x22, 0x23, 0x24})
    memory.write_far((uint32_t(root_psp) << 4) + PSP_SAVED_22 + (n - 0x22) * 4u, cpu.vector(n));
  current_psp = root_psp;
  dta = FarPtr{PSP_COMMAND_TAIL, root_psp};
}

uint16_t DosKernel::exec(const std::string& name, uint16_t environment, const std::string& tail) {
  const auto program = programs.find(program_key(name));
  if (program == programs.end()) return ERROR_FILE_NOT_FOUND;
  const std::string key = program->first;
  const uint16_t parent = current_psp;
  const uint16_t source = environment ? environment : environment_of(parent);
  // The path is made up from the key, not taken from the caller's text: with drive 2 current, EDIT
  // gives C:\EDIT.EXE.
  const std::string path = std::string(1, char('A' + drives.current())) + ":\\" + key + ".EXE";
  const uint16_t own_environment = allocate_environment(read_variables(memory, source), path);
  if (!own_environment) return ERROR_NOT_ENOUGH_MEMORY;
  const ArenaResult block = arena.allocate(PROGRAM_PARAGRAPHS, parent);
  if (block.error) {
    arena.free(own_environment);
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  const uint16_t psp = block.segment;
  // Both blocks were allocated in the parent's name; owned by the child, they are found and freed
  // by end_program.
  arena.set_owner(own_environment, psp, key);
  arena.set_owner(psp, psp, key);
  write_psp(psp, parent, own_environment, tail);
  files.inherit(memory, parent, psp);
  // Set before the loop, so the PSP saves this return address as vector 22h, next to the 23h and
  // 24h in force.
  cpu.set_vector(0x22, exec_return_);
  for (const uint8_t n : {0x22, 0x23, 0x24})
    memory.write_far((uint32_t(psp) << 4) + PSP_SAVED_22 + (n - 0x22) * 4u, cpu.vector(n));
  auto& process = *(processes[psp] = std::make_unique<Process>(*this, psp, key, tail));
  // A copy, so the running main does not depend on its entry in the programs map.
  ProgramMain main = program->second;
  ProgramEnd end;
  run_main(process, main, end);
  end_program(psp, end);
  return 0;
}

// Runs the program's main on its own stack, with InDOS as it was before
// the exec call, and puts the parent's state back however it ends.
void DosKernel::run_main(Process& process, ProgramMain& main, ProgramEnd& end) {
  const Registers saved = cpu.regs;
  const FarPtr saved_dta = dta;
  const uint16_t parent = current_psp;
  const uint16_t psp = process.psp();
  current_psp = psp;
  dta = FarPtr{PSP_COMMAND_TAIL, psp};
  cpu.regs = Registers{};
  cpu.regs.ss = cpu.regs.ds = cpu.regs.es = cpu.regs.cs = psp;
  cpu.regs.sp = PROGRAM_STACK_TOP;
  cpu.regs.ip = PSP_BYTES;
  cpu.regs.flags = FLAGS_RESERVED | FLAG_INTERRUPT;
  process.running_ = true;
  auto restore = [&] {
    process.running_ = false;
    cpu.regs = saved;
    dta = saved_dta;
    current_psp = parent;
  };
  try {
    // The exec call itself counts in InDOS: a flag of 1 reads 0 while the child runs. The scope
    // puts it back as it unwinds, before a catch block runs.
    InDosScope outside(*this, uint8_t(indos() ? indos() - 1 : 0));
    end.code = uint8_t(main(process));
  } catch (const ProgramEnd& e) {
    end = e;
  } catch (...) {
    // The rethrow skips the end_program call in exec, so the cleanup is done here. The restore
    // comes first because free_block keeps the record of a program still marked as running.
    restore();
    end_program(psp, ProgramEnd{});
    throw;
  }
  restore();
}

void DosKernel::end_program(uint16_t psp, const ProgramEnd& end) {
  const uint32_t base = uint32_t(psp) << 4;
  for (const uint8_t n : {0x22, 0x23, 0x24})
    cpu.set_vector(n, memory.read_far(base + PSP_SAVED_22 + (n - 0x22) * 4u));
  if (end.type == EXIT_RESIDENT) {
    // A block that cannot grow to what was asked stays as it is, and the
    // prefix tells the block's true end.
    uint16_t largest = 0;
    // Shrinking also drops the native routines beyond the kept paragraphs, so those that a
    // resident program still needs must lie below that limit.
    resize_block(psp, end.keep_paragraphs, largest);
    ArenaBlock kept;
    arena.find(psp, kept);
    memory.write16(base + PSP_TOP_OF_MEMORY, uint16_t(psp + kept.paragraphs));
  } else {
    // A program ended by Ctrl-C or Abort leaves no half-made file: the
    // files it was making are dropped, the others take their names.
    for (const auto& file : files.close_all(memory, psp)) {
      if (end.type != EXIT_NORMAL && file->staged) drop_file(*this, *file);
      finish_file(*this, *file, false);
    }
    for (const ArenaBlock& b : arena.blocks())
      if (b.owner == psp) free_block(b.segment);
    // Does nothing when freeing the PSP's own block has already erased the record.
    processes.erase(psp);
  }
  last_return = uint16_t(end.type << 8 | end.code);
}

void add_process_functions(DosKernel& k) {
  static constexpr struct {
    uint8_t ah;
    DosKernel::Function f;
  } table[] = {{0x31, keep_resident}, {0x4B, exec},    {0x4C, end},     {0x4D, return_code},
               {0x50, set_psp},       {0x51, get_psp}, {0x62, get_psp}};
  for (const auto& e : table) k.functions[e.ah] = e.f;
}

}  // namespace pc::dos
