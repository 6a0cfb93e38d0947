#!/usr/bin/env python3
# Writes the binary seeds of the `parameters` and `resources` fuzz targets: the
# framework's parameter streams (TParametres) and resource files (TRecursosZUL), in
# QDataStream's form (big-endian; texts as UTF-16 with their byte length).
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def u8(v): return struct.pack('>B', v)
def u16(v): return struct.pack('>H', v)
def u32(v): return struct.pack('>I', v)
def i32(v): return struct.pack('>i', v)
def i64(v): return struct.pack('>q', v)
def f64(v): return struct.pack('>d', v)


def text(s):
    if s is None:
        return u32(0xFFFFFFFF)
    b = s.encode('utf-16-be')
    return u32(len(b)) + b


def blob(b):
    return u32(len(b)) + b


def parameters(items):
    out = u32(0x4C50524D) + u16(1) + u32(len(items))
    for name, tag, value in items:
        out += text(name) + u8(tag) + value
    return out


def resources(items):
    out = u32(0x4C524553) + u16(1) + u32(len(items))
    for ident, kind, parent, name, data in items:
        out += i32(ident) + i32(kind) + i32(parent) + text(name) + blob(data)
    return out


SAVED = parameters([
    ('MENU_STYLE', 3, i64(2)),
    ('PRM_IDIOMA', 5, text('es')),
    ('PRM_ACTIVO', 2, u8(1)),
    ('PRM_IMPORTE', 7, i64(125000)),  # 12.5000
    ('PRM_FECHA', 6, f64(46023.5)),
    ('PRM_DIA', 9, i64(2461042)),
    ('PRM_RATIO', 4, f64(0.21)),
    ('PRM_VACIO', 0, b''),
    ('PRM_NULO', 1, b''),
    ('PRM_BYTES', 8, blob(b'\x00\x01\xff')),
])

SEEDS = {
    'parameters/saved.prm': SAVED,
    'parameters/empty.prm': parameters([]),
    'parameters/texts.prm': parameters([('PRM_TEXTO', 5, text("'; DROP TABLE T01Alumnos; --")),
                                        ('prm_texto', 5, text(None)), ('PRM_NUM', 5, text('1e309'))]),
    'parameters/odd.prm': parameters([('PRM_X', 3, i64(-2**63)), ('PRM_Y', 4, f64(float('nan'))),
                                      ('PRM_Z', 6, f64(float('inf'))), ('PRM_W', 9, i64(2**62))]),
    'parameters/cut.prm': SAVED[:40],
    'resources/reports.ZUR': resources([
        (90001, 1, 0, 'Informe de alumnos', b'{"name": "Alumnos", "kind": 1, "sql": "SELECT * FROM T01Alumnos"}'),
        (95000, 3, 90001, 'Vista', b'vista'),
        (100001, 9, 0, 'ZULAPPLICATION', SAVED),
    ]),
    'resources/empty.ZUR': resources([]),
    'resources/parameters-only.ZUR': resources([(100001, 9, 0, 'ZULAPPLICATION', parameters([]))]),
    'resources/order.ZUR': resources([(5, 1, 0, None, b''), (3, 1, 5, 'x', b'')]),
    'resources/damaged-parameters.ZUR': resources([(100001, 9, 0, 'ZULAPPLICATION', b'LPRM roto')]),
}

for name, data in SEEDS.items():
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(data)
